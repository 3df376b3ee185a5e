// Declared changes to the image rectangles' code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

// clip_rect_to_image: a negative width or height is nothing on the image.
MendAction clip_negative_size();
