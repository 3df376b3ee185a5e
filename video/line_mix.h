// Mixing of the two planes' decoded lines into one row of the frame: region
// control, mosaic, transparency, weights, plane order and the backdrop.
#pragma once

// Mixes the decoded lines of both planes into row `line` (0-279) of the
// frame that video_render_frame is rendering.
void video_mix_line(int line);
