/*
 * Compiles the presentation shader with a Direct3D compiler DLL found by name at run time. The DLL
 * is looked up once and the answer kept; each entry point of the one source text is then compiled
 * into its own blob. On success the caller owns the three blobs and must release them.
 */
#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "present/d3d.h"
#include "present/d3d_compile.h"

using D3DCompileFunction = HRESULT(WINAPI*)(LPCVOID, SIZE_T, LPCSTR, const D3D_SHADER_MACRO*, ID3DInclude*, LPCSTR,
                                            LPCSTR, UINT, UINT, ID3DBlob**, ID3DBlob**);

static D3DCompileFunction look_up_compiler() {
    static D3DCompileFunction compile = nullptr;
    static bool looked_up = false;
    if (looked_up) return compile;
    // Set before the search, so a failed search is remembered too and the DLLs are not tried
    // again.
    looked_up = true;
    for (const char* name : {"d3dcompiler_47.dll", "d3dcompiler_46.dll", "d3dcompiler_43.dll"}) {
        HMODULE library = LoadLibraryA(name);
        if (!library) continue;
        compile = reinterpret_cast<D3DCompileFunction>(reinterpret_cast<void*>(GetProcAddress(library, "D3DCompile")));
        // The library stays loaded, since the pointer leads into its code.
        if (compile) break;
        FreeLibrary(library);
    }
    return compile;
}

int d3d_compile_present_shader(ID3DBlob* code[3], std::string& message) {
    static const char* const kEntries[3][2] = {{"vsmain", "vs_4_0"}, {"psmain", "ps_4_0"}, {"psprep", "ps_4_0"}};
    D3DCompileFunction compile = look_up_compiler();
    if (!compile) {
        message = "no HLSL compiler library";
        return -1;
    }
    // code must come in as three null pointers: a failure part-way releases whatever is non-null
    // in it.
    for (int i = 0; i < 3; i++) {
        ID3DBlob* errors = nullptr;
        const HRESULT result = compile(kPresentShader, std::strlen(kPresentShader), "present", nullptr, nullptr,
                                       kEntries[i][0], kEntries[i][1], 0, 0, &code[i], &errors);
        if (FAILED(result)) {
            message = errors ? std::string(static_cast<const char*>(errors->GetBufferPointer()),
                                           strnlen(static_cast<const char*>(errors->GetBufferPointer()),
                                                   errors->GetBufferSize()))
                             : std::string();
            if (errors) errors->Release();
            for (int j = 0; j < 3; j++)
                if (code[j]) {
                    code[j]->Release();
                    code[j] = nullptr;
                }
            return -1;
        }
        // A successful compile can still return warnings in this blob.
        if (errors) errors->Release();
    }
    return 0;
}
