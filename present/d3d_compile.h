// The run-time HLSL compiler (Windows only): D3DCompile from the first
// compiler library that loads.
#pragma once
#include <d3dcommon.h>

#include <string>

// Compiles the presentation shader's three entry points, vsmain (vs_4_0),
// psmain and psprep (ps_4_0), into code[0..2]. 0 on success; -1 with the
// compiler's message (empty when it gave none) otherwise.
int d3d_compile_present_shader(ID3DBlob* code[3], std::string& message);
