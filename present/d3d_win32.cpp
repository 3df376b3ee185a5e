/*
 * Shows pictures in a window with Direct3D 11, keeping device, swap chain, shaders and textures in
 * one global state. Starting builds everything or nothing, so a null device means the presenter is
 * off. Each picture is uploaded to a texture, drawn as one to three quads (a Cartoon pre-pass,
 * dimmed blurred sides, the picture itself) and presented; textures and buffers are remade when a
 * size changes. A lost device is rebuilt on the same window, and a capture redraws the last
 * picture and copies it back. Nothing here locks the state, so calls must not overlap.
 */
#include <windows.h>

#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/bmp.h"
#include "base/log.h"
#include "base/whole_file.h"
#include "present/d3d.h"
#include "present/d3d_compile.h"
#include "present/d3d_layout.h"

namespace {

constexpr int kBlurLevels = 4;  // the blur reads mip level 3 at most

// What the shader reads from constant buffer b0.
struct PresentConstants {
    // Corners in clip space, where the target spans -1 to 1: left, top, right, bottom.
    float rect[4];
    // Frame texture width and height, then the size in pixels of the area drawn.
    float src[4];
    // Filter, blur level, brightness and blur mode, all passed as floats.
    float prm[4];
    // Where the quad starts in the texture and how much of it is covered, as fractions.
    float uvx[4];
    // Pre-pass width and height, 1 for Cartoon HD+ or else 0, and a zero. With other filters these
    // are left over from the last pre-pass, if there was one.
    float aux[4];
};
// Direct3D 11 wants constant buffer sizes in multiples of 16 bytes, and this size is the buffer's
// ByteWidth.
static_assert(sizeof(PresentConstants) == 80, "five vectors of four floats");

struct D3dState {
    HWND window;
    ID3D11Device* device;
    ID3D11DeviceContext* context;
    IDXGISwapChain* swap_chain;
    ID3D11RenderTargetView* backbuffer_view;
    ID3D11VertexShader* vertex_shader;
    ID3D11PixelShader* picture_shader;
    ID3D11PixelShader* prepass_shader;
    ID3D11Buffer* constants;
    ID3D11SamplerState* linear;
    ID3D11SamplerState* point;
    ID3D11SamplerState* blur[kBlurLevels];
    int width, height;  // the swap chain's
    ID3D11Texture2D* frame;
    ID3D11ShaderResourceView* frame_view;
    int frame_width, frame_height, frame_mips;
    ID3D11Texture2D* prepass;
    ID3D11ShaderResourceView* prepass_view;
    ID3D11RenderTargetView* prepass_target;
    int prepass_width, prepass_height;
    float aux[4];
    int filter;  // of the quad being drawn
    // The last picture's modes, so a capture can draw it again.
    int drawn_aspect, drawn_filter;
    // Set once a whole picture has been drawn and cleared with the rest of the state, so a capture
    // is refused after a restart until a new picture comes.
    bool drawn;
};
D3dState d3d;

// Nulling the pointer lets the release functions run over half-built or already released state.
template <typename T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

void release_frame_textures() {
    release(d3d.frame_view);
    release(d3d.frame);
    release(d3d.prepass_target);
    release(d3d.prepass_view);
    release(d3d.prepass);
    d3d.frame_width = d3d.frame_height = d3d.frame_mips = 0;
    d3d.prepass_width = d3d.prepass_height = 0;
}

// Everything goes: a new start, or a lost device.
void release_all() {
    // The context holds references to what is bound; clearing them first lets the releases below
    // really free the objects.
    if (d3d.context) d3d.context->ClearState();
    release_frame_textures();
    for (ID3D11SamplerState*& sampler : d3d.blur) release(sampler);
    release(d3d.point);
    release(d3d.linear);
    release(d3d.constants);
    release(d3d.prepass_shader);
    release(d3d.picture_shader);
    release(d3d.vertex_shader);
    release(d3d.backbuffer_view);
    release(d3d.swap_chain);
    release(d3d.context);
    release(d3d.device);
    d3d = D3dState{};
}

void client_size(HWND window, int& width, int& height) {
    RECT client = {};
    GetClientRect(window, &client);
    // A client area can be empty, but the layout's divisions need at least 1.
    width = client.right > 1 ? static_cast<int>(client.right) : 1;
    height = client.bottom > 1 ? static_cast<int>(client.bottom) : 1;
}

HRESULT create_device(HWND window, int width, int height, bool flip) {
    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc.Width = static_cast<UINT>(width);
    desc.BufferDesc.Height = static_cast<UINT>(height);
    desc.BufferDesc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    // Flip-model chains need at least two buffers; the older discard model is content with one.
    desc.BufferCount = flip ? 2 : 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    desc.SwapEffect = flip ? DXGI_SWAP_EFFECT_FLIP_DISCARD : DXGI_SWAP_EFFECT_DISCARD;
    // Tried in this order; the shaders are compiled for model 4.0, which feature level 10.0
    // already runs.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    return D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, 3,
                                         D3D11_SDK_VERSION, &desc, &d3d.swap_chain, &d3d.device, nullptr,
                                         &d3d.context);
}

// Fullscreen is the window's own business: DXGI neither watches the
// window's messages nor acts on Alt+Enter.
void detach_from_window_messages(HWND window) {
    IDXGIDevice* dxgi_device = nullptr;
    IDXGIAdapter* adapter = nullptr;
    IDXGIFactory* factory = nullptr;
    // The association must be made on the factory that created the swap chain, so it is reached
    // from the device through its adapter. A failure is ignored, as drawing does not depend on it.
    if (SUCCEEDED(d3d.device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi_device))) &&
        SUCCEEDED(dxgi_device->GetAdapter(&adapter)) &&
        SUCCEEDED(adapter->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory))))
        factory->MakeWindowAssociation(window, DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER);
    release(factory);
    release(adapter);
    release(dxgi_device);
}

int create_backbuffer_view() {
    ID3D11Texture2D* buffer = nullptr;
    if (FAILED(d3d.swap_chain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer))))
        return -1;
    const HRESULT result = d3d.device->CreateRenderTargetView(buffer, nullptr, &d3d.backbuffer_view);
    // GetBuffer added a reference and the view keeps its own. One left over here would make
    // ResizeBuffers fail later.
    buffer->Release();
    return SUCCEEDED(result) ? 0 : -1;
}

int create_shaders() {
    ID3DBlob* code[3] = {};
    std::string message;
    if (d3d_compile_present_shader(code, message) != 0) {
        log_message(1, "shader compile failed: %s", message.empty() ? "?" : message.c_str());
        return -1;
    }
    // The chain stops at the first failure; shaders made before it stay in d3d, and start releases
    // them.
    bool ok = SUCCEEDED(d3d.device->CreateVertexShader(code[0]->GetBufferPointer(), code[0]->GetBufferSize(),
                                                        nullptr, &d3d.vertex_shader)) &&
              SUCCEEDED(d3d.device->CreatePixelShader(code[1]->GetBufferPointer(), code[1]->GetBufferSize(), nullptr,
                                                       &d3d.picture_shader)) &&
              SUCCEEDED(d3d.device->CreatePixelShader(code[2]->GetBufferPointer(), code[2]->GetBufferSize(), nullptr,
                                                       &d3d.prepass_shader));
    for (ID3DBlob*& blob : code) release(blob);
    if (!ok) log_message(1, "Direct3D 11 shaders could not be created; using GDI");
    return ok ? 0 : -1;
}

HRESULT create_sampler(D3D11_FILTER filter, float min_level, float max_level, ID3D11SamplerState** sampler) {
    D3D11_SAMPLER_DESC desc = {};
    desc.Filter = filter;
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.MipLODBias = 0;
    desc.MaxAnisotropy = 1;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    // Equal limits pin the sampler to one mip level, whatever level the shader's derivatives would
    // choose.
    desc.MinLOD = min_level;
    desc.MaxLOD = max_level;
    return d3d.device->CreateSamplerState(&desc, sampler);
}

int create_buffers_and_samplers() {
    D3D11_BUFFER_DESC buffer = {};
    buffer.ByteWidth = sizeof(PresentConstants);
    // Default usage, since draw_quad rewrites the buffer with UpdateSubresource, which dynamic
    // buffers do not accept.
    buffer.Usage = D3D11_USAGE_DEFAULT;
    buffer.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    if (FAILED(d3d.device->CreateBuffer(&buffer, nullptr, &d3d.constants))) return -1;
    // Reads at level 0 are reads through samplers that reach level 0 only.
    if (FAILED(create_sampler(D3D11_FILTER_MIN_MAG_MIP_LINEAR, 0, 0, &d3d.linear))) return -1;
    if (FAILED(create_sampler(D3D11_FILTER_MIN_MAG_MIP_POINT, 0, 0, &d3d.point))) return -1;
    for (int level = 0; level < kBlurLevels; level++)
        if (FAILED(create_sampler(D3D11_FILTER_MIN_MAG_MIP_LINEAR, static_cast<float>(level),
                                  static_cast<float>(level), &d3d.blur[level])))
            return -1;
    return 0;
}

// Builds the presenter from nothing, in dependency order: device and chain, back buffer view,
// shaders, buffers. A failed step releases everything made so far, which leaves the device null
// and d3d_present_frame returning -1.
int start(HWND window) {
    release_all();
    d3d.window = window;
    client_size(window, d3d.width, d3d.height);
    HRESULT result = create_device(window, d3d.width, d3d.height, true);
    // Systems without the flip-discard model refuse the first description, so the older one is
    // tried before giving up.
    if (FAILED(result)) result = create_device(window, d3d.width, d3d.height, false);
    if (FAILED(result)) {
        log_message(1, "Direct3D 11 unavailable (%08lx); using GDI", static_cast<unsigned long>(result));
        release_all();
        return -1;
    }
    detach_from_window_messages(window);
    if (create_backbuffer_view() != 0) {
        log_message(1, "Direct3D 11 back buffer unavailable; using GDI");
        release_all();
        return -1;
    }
    if (create_shaders() != 0) {
        release_all();
        return -1;
    }
    if (create_buffers_and_samplers() != 0) {
        log_message(1, "Direct3D 11 buffers could not be created; using GDI");
        release_all();
        return -1;
    }
    log_message(1, "renderer: Direct3D 11, %ux%u", static_cast<unsigned>(d3d.width),
                static_cast<unsigned>(d3d.height));
    return 0;
}

void draw_quad(float left, float top, float right, float bottom, float u, float v, float u_extent, float v_extent,
               float blur_mode, int blur_level, float brightness, float target_width, float target_height) {
    const PresentConstants constants = {
        {left, top, right, bottom},
        {static_cast<float>(d3d.frame_width), static_cast<float>(d3d.frame_height), target_width, target_height},
        {static_cast<float>(d3d.filter), static_cast<float>(blur_level), brightness, blur_mode},
        {u, v, u_extent, v_extent},
        {d3d.aux[0], d3d.aux[1], d3d.aux[2], d3d.aux[3]},
    };
    d3d.context->UpdateSubresource(d3d.constants, 0, nullptr, &constants, 0, 0);
    // There is no vertex buffer: four strip vertices are issued and their corners travel in the
    // constants. Each update is queued before its own draw, so several quads can share one buffer.
    d3d.context->Draw(4, 0);
}

void set_viewport(int width, int height) {
    D3D11_VIEWPORT viewport = {0, 0, static_cast<float>(width), static_cast<float>(height), 0, 1};
    d3d.context->RSSetViewports(1, &viewport);
}

int resize_swap_chain(int width, int height) {
    // ResizeBuffers fails while anything refers to the old back buffer, so both the view and the
    // context's binding must go first.
    release(d3d.backbuffer_view);
    d3d.context->OMSetRenderTargets(0, nullptr, nullptr);
    if (FAILED(d3d.swap_chain->ResizeBuffers(0, static_cast<UINT>(width), static_cast<UINT>(height),
                                             DXGI_FORMAT_UNKNOWN, 0)))
        return -1;
    d3d.width = width;
    d3d.height = height;
    return create_backbuffer_view();
}

int create_frame_texture(int width, int height) {
    release(d3d.frame_view);
    release(d3d.frame);
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = static_cast<UINT>(width);
    desc.Height = static_cast<UINT>(height);
    desc.MipLevels = 0;  // the full chain: it also serves the blurred sides
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    // GenerateMips writes the smaller levels by rendering, so the texture needs both bind flags
    // besides the misc flag.
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
    desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, &d3d.frame)) ||
        FAILED(d3d.device->CreateShaderResourceView(d3d.frame, nullptr, &d3d.frame_view)))
        return -1;
    // MipLevels was asked for as 0; the description read back has the true count, 10 for 720x480.
    d3d.frame->GetDesc(&desc);
    d3d.frame_mips = static_cast<int>(desc.MipLevels);
    d3d.frame_width = width;
    d3d.frame_height = height;
    return 0;
}

int create_prepass_texture(int width, int height) {
    release(d3d.prepass_target);
    release(d3d.prepass_view);
    release(d3d.prepass);
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = static_cast<UINT>(width);
    desc.Height = static_cast<UINT>(height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R16G16B16A16_FLOAT;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, &d3d.prepass)) ||
        FAILED(d3d.device->CreateShaderResourceView(d3d.prepass, nullptr, &d3d.prepass_view)) ||
        FAILED(d3d.device->CreateRenderTargetView(d3d.prepass, nullptr, &d3d.prepass_target)))
        return -1;
    d3d.prepass_width = width;
    d3d.prepass_height = height;
    return 0;
}

void bind_pipeline(ID3D11SamplerState* blur) {
    ID3D11DeviceContext* context = d3d.context;
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->IASetInputLayout(nullptr);
    context->VSSetShader(d3d.vertex_shader, nullptr, 0);
    context->VSSetConstantBuffers(0, 1, &d3d.constants);
    context->PSSetConstantBuffers(0, 1, &d3d.constants);
    // The array order gives the shader's slots: s0 linear, s1 point, s2 the blur level chosen for
    // this picture.
    ID3D11SamplerState* samplers[3] = {d3d.linear, d3d.point, blur};
    context->PSSetSamplers(0, 3, samplers);
    // Slot 1 stays empty until the pre-pass is done, since its texture cannot be read while it is
    // the render target.
    ID3D11ShaderResourceView* views[2] = {d3d.frame_view, nullptr};
    context->PSSetShaderResources(0, 2, views);
}

bool is_cartoon(int filter) { return filter == kFilterCartoonHd || filter == kFilterCartoonHdPlus; }

// The Cartoon filters' pre-pass at the picture's logical resolution.
int draw_prepass(int filter) {
    // Half the columns and all the rows: a 768x240 picture gets a 384x240 pre-pass. The texture is
    // kept between pictures until that size changes.
    const int width = d3d.frame_width / 2, height = d3d.frame_height;
    if ((!d3d.prepass || d3d.prepass_width != width || d3d.prepass_height != height) &&
        create_prepass_texture(width, height) != 0)
        return -1;
    d3d.aux[0] = static_cast<float>(width);
    d3d.aux[1] = static_cast<float>(height);
    d3d.aux[2] = filter == kFilterCartoonHdPlus ? 1.0f : 0.0f;
    d3d.aux[3] = 0;
    d3d.context->OMSetRenderTargets(1, &d3d.prepass_target, nullptr);
    set_viewport(width, height);
    d3d.context->PSSetShader(d3d.prepass_shader, nullptr, 0);
    draw_quad(-1, 1, 1, -1, 0, 0, 1, 1, 0, 0, 1, static_cast<float>(width), static_cast<float>(height));
    return 0;
}

// Draws the uploaded picture into the back buffer: pre-pass, blurred sides, picture.
int draw_picture(int aspect, int filter) {
    // Level 3 or the last one there is: a 720x480 picture has 10 levels and uses 3, a 2x2 picture
    // has 2 and uses 1.
    const int blur_level = d3d.frame_mips - 1 < 3 ? d3d.frame_mips - 1 : 3;
    bind_pipeline(d3d.blur[blur_level < 0 ? 0 : blur_level]);
    // draw_quad reads the filter from here, so it is set before the pre-pass draws.
    d3d.filter = filter;
    // Goes first because it takes over the render target and viewport, which the lines below set
    // back to the window's.
    if (is_cartoon(filter) && draw_prepass(filter) != 0) return -1;

    const float black[4] = {0, 0, 0, 1};
    // Bound again for each picture, because presenting a flip-model chain unbinds its back buffer.
    // This also stops the pre-pass texture being a target before slot 1 reads it.
    d3d.context->OMSetRenderTargets(1, &d3d.backbuffer_view, nullptr);
    d3d.context->ClearRenderTargetView(d3d.backbuffer_view, black);
    set_viewport(d3d.width, d3d.height);
    d3d.context->PSSetShader(d3d.picture_shader, nullptr, 0);
    ID3D11ShaderResourceView* views[2] = {d3d.frame_view, is_cartoon(filter) ? d3d.prepass_view : nullptr};
    d3d.context->PSSetShaderResources(0, 2, views);

    const double w = d3d.width, h = d3d.height;
    if (d3d_has_blurred_sides(d3d.width, d3d.height, aspect)) {
        const PictureSize cover = d3d_cover_size(d3d.width, d3d.height);
        // Shows the centre of the covering rectangle at half brightness: for 1920x1080 the cover
        // is 1920x1440, so u runs 0 to 1, while v starts at 0.125 and spans 0.75.
        draw_quad(-1, 1, 1, -1, static_cast<float>((1 - w / cover.width) / 2),
                  static_cast<float>((1 - h / cover.height) / 2), static_cast<float>(w / cover.width),
                  static_cast<float>(h / cover.height), 1, blur_level, 0.5f, static_cast<float>(w),
                  static_cast<float>(h));
    }
    // Drawn after the sides, so it lies over their middle. At 1920x1080 a 4:3 picture is
    // 1440x1080: x runs -0.75 to 0.75 and y from 1 down to -1. In zoom mode the height passes the
    // window's and the viewport clips it.
    const PictureSize picture = d3d_picture_size(d3d.width, d3d.height, aspect);
    draw_quad(static_cast<float>(-picture.width / w), static_cast<float>(picture.height / h),
              static_cast<float>(picture.width / w), static_cast<float>(-picture.height / h), 0, 0, 1, 1, 0, 0, 1,
              static_cast<float>(picture.width), static_cast<float>(picture.height));
    if (is_cartoon(filter)) {
        // The pre-pass texture must be free to be a render target next time.
        ID3D11ShaderResourceView* none[2] = {nullptr, nullptr};
        d3d.context->PSSetShaderResources(0, 2, none);
    }
    d3d.drawn_aspect = aspect;
    d3d.drawn_filter = filter;
    d3d.drawn = true;
    return 0;
}

bool device_lost(HRESULT result) { return result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET; }

// A removed or reset device is started again on the same window; the
// picture in hand is lost. -1 when that fails too (the front end uses GDI).
int recover_lost_device() {
    // Returns 0 when the restart works, although this picture was not shown; the next one is
    // uploaded into new textures.
    HWND window = d3d.window;
    log_message(1, "Direct3D 11 device lost; starting it again");
    return start(window);
}

// After a failed step: a lost device is recovered, anything else fails.
int fail_or_recover() {
    // A healthy device reports S_OK here, so an ordinary failure falls through to -1.
    if (d3d.device && device_lost(d3d.device->GetDeviceRemovedReason())) return recover_lost_device();
    return -1;
}

}  // namespace

int d3d_init(void* window) { return start(static_cast<HWND>(window)); }

void d3d_shutdown() { release_all(); }

int d3d_present_frame(const uint32_t* picture, int width, int height, int aspect, int filter) {
    if (!d3d.device) return -1;
    if (!picture || width <= 0 || height <= 0) return -1;
    int client_width = 1, client_height = 1;
    client_size(d3d.window, client_width, client_height);
    // Checked before the resize, or a minimised window would shrink the swap chain to 1x1.
    if (IsIconic(d3d.window)) return 0;
    if ((client_width != d3d.width || client_height != d3d.height) &&
        resize_swap_chain(client_width, client_height) != 0)
        return fail_or_recover();
    if ((!d3d.frame || width != d3d.frame_width || height != d3d.frame_height) &&
        create_frame_texture(width, height) != 0)
        return fail_or_recover();
    // picture must hold width x height words with no gap between rows: the row pitch is width * 4
    // bytes.
    d3d.context->UpdateSubresource(d3d.frame, 0, nullptr, picture, static_cast<UINT>(width) * 4, 0);
    // Only the blurred sides read the smaller levels; building them is the
    // dearest step of a frame on a software renderer.
    const int drawn_aspect = d3d_drawn_aspect(aspect);
    // Uses the same test as draw_picture, so the levels are fresh whenever the blurred quad reads
    // them. It must follow the upload, which fills level 0 alone.
    if (d3d_has_blurred_sides(d3d.width, d3d.height, drawn_aspect)) d3d.context->GenerateMips(d3d.frame_view);
    if (draw_picture(drawn_aspect, d3d_drawn_filter(filter)) != 0) return fail_or_recover();
    const HRESULT result = d3d.swap_chain->Present(0, 0);
    if (device_lost(result)) return recover_lost_device();
    return 0;
}

int d3d_capture_bmp(const char* path, std::string* failure) {
    auto fail = [failure](const char* why) {
        if (failure) *failure = why;
        return -1;
    };
    if (!d3d.device || !d3d.swap_chain || !d3d.drawn) return fail("no picture has been presented yet");
    // A flip-model chain's buffer 0 no longer holds the presented picture:
    // the same picture is drawn into it again, not presented, and read back.
    if (draw_picture(d3d.drawn_aspect, d3d.drawn_filter) != 0) return fail("the picture could not be drawn again");
    ID3D11Texture2D* buffer = nullptr;
    if (FAILED(d3d.swap_chain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer))))
        return fail("the back buffer could not be had");
    D3D11_TEXTURE2D_DESC desc;
    buffer->GetDesc(&desc);
    // The copy keeps the size and format, which CopyResource needs to match, and becomes a staging
    // texture: readable by the CPU, and allowed no bind flags.
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    ID3D11Texture2D* copy = nullptr;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, &copy))) {
        buffer->Release();
        return fail("no texture to read the back buffer into");
    }
    d3d.context->CopyResource(copy, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    int result = fail("the back buffer could not be read");
    // With no flags given, Map waits until the GPU has finished the copy.
    if (SUCCEEDED(d3d.context->Map(copy, 0, D3D11_MAP_READ, 0, &mapped))) {
        // The rows without the padding the GPU may keep at their ends; the
        // file is written whole or not at all.
        const auto header = bmp_header(static_cast<int>(desc.Width), static_cast<int>(desc.Height));
        std::vector<uint8_t> pixels(static_cast<size_t>(desc.Width) * desc.Height * 4);
        const uint8_t* row = static_cast<const uint8_t*>(mapped.pData);
        // The source moves by RowPitch and the target by packed rows: 1366 pixels take 5464 bytes
        // in the file, even if the pitch is 5632.
        for (UINT y = 0; y < desc.Height; y++, row += mapped.RowPitch)
            std::memcpy(&pixels[static_cast<size_t>(y) * desc.Width * 4], row, static_cast<size_t>(desc.Width) * 4);
        d3d.context->Unmap(copy, 0);
        const bool written = whole_file_write(path, {{header.data(), header.size()}, {pixels.data(), pixels.size()}},
                                              PlatformFlush::none, failure);
        result = written ? 0 : -1;
    }
    copy->Release();
    buffer->Release();
    return result;
}
