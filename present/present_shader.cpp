// The presentation shader, compiled at start for the vertex stage (vsmain),
// the picture (psmain) and the Cartoon filters' pre-pass (psprep).
#include "present/d3d.h"

// The text keeps to the part of HLSL that every run-time compiler the program
// meets compiles and runs correctly; some reject user functions, the ternary
// operator, SampleLevel, frac, exp, sqrt and smoothstep, and some miscompile
// loops and a return inside a branch. So the helpers are statement macros
// (none hands its arguments on to another), sums over neighbourhoods are
// written out tap by tap, each entry point returns once at its end, exp(x)
// is pow(e, x), sqrt(x) is pow(x, 0.5), smoothstep is written out, level-0
// reads go through samplers limited to level 0, and the blur's mip level is
// chosen by a sampler whose minimum and maximum level are that level.
const char kPresentShader[] = R"hlsl(
struct PresentConstants {
    float4 rect;  // quad: left, top, right, bottom in device coordinates
    float4 src;   // frame texture width, height; destination width, height
    float4 prm;   // filter, blur mip level, blur brightness, blur mode
    float4 uvx;   // texture coordinates of the top-left corner, their extent
    float4 aux;   // pre-pass width, height; 1 for ink lines; 0
};
cbuffer Constants : register(b0) { PresentConstants C; };
Texture2D tex : register(t0);
Texture2D lo : register(t1);
SamplerState sl : register(s0);  // linear, level 0
SamplerState sp : register(s1);  // point, level 0
SamplerState sb : register(s2);  // linear, the blur's mip level only

#define E_BASE 2.718281828459045
#define LUMA_W float3(0.299, 0.587, 0.114)
#define SMOOTHSTEP(OUT, e0, e1, x) { float ss_t = saturate(((x) - (e0)) / ((e1) - (e0))); OUT = ss_t * ss_t * (3.0 - 2.0 * ss_t); }

// sharp: each texel flat over its middle, blending only about one screen
// pixel into its neighbours at any integer scale.
#define SHARP(OUT, T, UV, TS) { \
    float2 sh_pre = max(floor(C.src.zw / (TS)), 1.0); \
    float2 sh_texel = (UV) * (TS); \
    float2 sh_fl = floor(sh_texel); \
    float2 sh_cd = sh_texel - sh_fl - 0.5; \
    float2 sh_rr = 0.5 - 0.5 / sh_pre; \
    float2 sh_f = (sh_cd - clamp(sh_cd, -sh_rr, sh_rr)) * sh_pre + 0.5; \
    OUT = T.Sample(sl, (sh_fl + sh_f) / (TS)); }

// Catmull-Rom from nine linear samples.
#define BICUBIC(OUT, T, UV, TS) { \
    float2 bc_p = (UV) * (TS); \
    float2 bc_t1 = floor(bc_p - 0.5) + 0.5; \
    float2 bc_f = bc_p - bc_t1; \
    float2 bc_w0 = bc_f * (-0.5 + bc_f * (1.0 - 0.5 * bc_f)); \
    float2 bc_w1 = 1.0 + bc_f * bc_f * (-2.5 + 1.5 * bc_f); \
    float2 bc_w2 = bc_f * (0.5 + bc_f * (2.0 - 1.5 * bc_f)); \
    float2 bc_w3 = bc_f * bc_f * (-0.5 + 0.5 * bc_f); \
    float2 bc_w12 = bc_w1 + bc_w2; \
    float2 bc_a = (bc_t1 - 1.0) / (TS); \
    float2 bc_b = (bc_t1 + bc_w2 / bc_w12) / (TS); \
    float2 bc_c = (bc_t1 + 2.0) / (TS); \
    OUT = saturate( \
        (T.Sample(sl, float2(bc_a.x, bc_a.y)) * bc_w0.x + T.Sample(sl, float2(bc_b.x, bc_a.y)) * bc_w12.x + \
         T.Sample(sl, float2(bc_c.x, bc_a.y)) * bc_w3.x) * bc_w0.y + \
        (T.Sample(sl, float2(bc_a.x, bc_b.y)) * bc_w0.x + T.Sample(sl, float2(bc_b.x, bc_b.y)) * bc_w12.x + \
         T.Sample(sl, float2(bc_c.x, bc_b.y)) * bc_w3.x) * bc_w12.y + \
        (T.Sample(sl, float2(bc_a.x, bc_c.y)) * bc_w0.x + T.Sample(sl, float2(bc_b.x, bc_c.y)) * bc_w12.x + \
         T.Sample(sl, float2(bc_c.x, bc_c.y)) * bc_w3.x) * bc_w3.y); }

// The pre-pass reads logical pixels: the mean of two frame pixels, and
// whether plane A shows there.
#define SRCPX(OUT, Q) { \
    int2 sx_q = int2(clamp((Q), 0.0, C.aux.xy - 1.0)); \
    OUT = (tex.Load(int3(2 * sx_q.x, sx_q.y, 0)) + tex.Load(int3(2 * sx_q.x + 1, sx_q.y, 0))).rgb * 0.5; }
#define FRONT(OUT, Q) { \
    int2 fr_q = int2(clamp((Q), 0.0, C.aux.xy - 1.0)); \
    OUT = tex.Load(int3(2 * fr_q.x, fr_q.y, 0)).a; }

// One tap of each neighbourhood sum, written out tap by tap below.
#define BLUR_TAP(X, Y) { \
    float bl_w = pow(E_BASE, -((X) * (X) + (Y) * (Y)) / 4.0); \
    blur_sum += tex.Sample(sb, uv + float2(X, Y) * blur_step).rgb * bl_w; \
    blur_weights += bl_w; }
#define BILATERAL_TAP(N, X, Y) { \
    float3 bi_d = (N) - c0; \
    float bi_w = pow(E_BASE, -((X) * (X) + (Y) * (Y)) / 4.5 - dot(bi_d, bi_d) / 0.03); \
    bil_sum += (N) * bi_w; \
    bil_weights += bi_w; }
#define KUWAHARA_WINDOW(P0, P1, P2, P3, P4, P5, P6, P7, P8) { \
    float3 kw_mean = ((P0) + (P1) + (P2) + (P3) + (P4) + (P5) + (P6) + (P7) + (P8)) / 9.0; \
    float kw_l0 = dot(P0, LUMA_W), kw_l1 = dot(P1, LUMA_W), kw_l2 = dot(P2, LUMA_W); \
    float kw_l3 = dot(P3, LUMA_W), kw_l4 = dot(P4, LUMA_W), kw_l5 = dot(P5, LUMA_W); \
    float kw_l6 = dot(P6, LUMA_W), kw_l7 = dot(P7, LUMA_W), kw_l8 = dot(P8, LUMA_W); \
    float kw_m = (kw_l0 + kw_l1 + kw_l2 + kw_l3 + kw_l4 + kw_l5 + kw_l6 + kw_l7 + kw_l8) / 9.0; \
    float kw_sq = (kw_l0 * kw_l0 + kw_l1 * kw_l1 + kw_l2 * kw_l2 + kw_l3 * kw_l3 + kw_l4 * kw_l4 + \
                   kw_l5 * kw_l5 + kw_l6 * kw_l6 + kw_l7 * kw_l7 + kw_l8 * kw_l8) / 9.0; \
    float kw_var = kw_sq - kw_m * kw_m; \
    if (kw_var < best_var) { best_var = kw_var; best = kw_mean; } }
#define TENSOR_TAP(X, Y, W) { \
    float2 te_p = (floor(uv * lts) + 0.5 + float2(X, Y)) * px; \
    float te_gx = dot(lo.Sample(sp, te_p + float2(px.x, 0.0)).rgb, LUMA_W) - \
                  dot(lo.Sample(sp, te_p - float2(px.x, 0.0)).rgb, LUMA_W); \
    float te_gy = dot(lo.Sample(sp, te_p + float2(0.0, px.y)).rgb, LUMA_W) - \
                  dot(lo.Sample(sp, te_p - float2(0.0, px.y)).rgb, LUMA_W); \
    jxx += te_gx * te_gx * (W); \
    jxy += te_gx * te_gy * (W); \
    jyy += te_gy * te_gy * (W); }
#define ALONG_TAP(K) { \
    float al_s = 0.5 * (K); \
    float al_w = pow(E_BASE, -al_s * al_s * 0.8); \
    float2 al_uv = uv + t * al_s * px; \
    float4 al_c; \
    SHARP(al_c, lo, al_uv, lts) \
    along += al_c * al_w; \
    along_weights += al_w; }

struct VsOut {
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VsOut vsmain(uint id : SV_VertexID) {
    VsOut o;
    float2 c = float2(id & 1, id >> 1);
    o.pos = float4(lerp(C.rect.x, C.rect.z, c.x), lerp(C.rect.y, C.rect.w, c.y), 0.0, 1.0);
    o.uv = C.uvx.xy + c * C.uvx.zw;
    return o;
}

// The Cartoon filters' pre-pass, one output texel per logical pixel:
// bilateral smoothing, and for Cartoon HD+ a Kuwahara flattening and ink.
float4 psprep(VsOut i) : SV_Target {
    float2 q = floor(i.uv * C.aux.xy);
    float3 n00; SRCPX(n00, q + float2(-2.0, -2.0)) float3 n10; SRCPX(n10, q + float2(-1.0, -2.0))
    float3 n20; SRCPX(n20, q + float2(0.0, -2.0)) float3 n30; SRCPX(n30, q + float2(1.0, -2.0)) float3 n40; SRCPX(n40, q + float2(2.0, -2.0))
    float3 n01; SRCPX(n01, q + float2(-2.0, -1.0)) float3 n11; SRCPX(n11, q + float2(-1.0, -1.0))
    float3 n21; SRCPX(n21, q + float2(0.0, -1.0)) float3 n31; SRCPX(n31, q + float2(1.0, -1.0)) float3 n41; SRCPX(n41, q + float2(2.0, -1.0))
    float3 n02; SRCPX(n02, q + float2(-2.0, 0.0)) float3 n12; SRCPX(n12, q + float2(-1.0, 0.0))
    float3 n22; SRCPX(n22, q + float2(0.0, 0.0)) float3 n32; SRCPX(n32, q + float2(1.0, 0.0)) float3 n42; SRCPX(n42, q + float2(2.0, 0.0))
    float3 n03; SRCPX(n03, q + float2(-2.0, 1.0)) float3 n13; SRCPX(n13, q + float2(-1.0, 1.0))
    float3 n23; SRCPX(n23, q + float2(0.0, 1.0)) float3 n33; SRCPX(n33, q + float2(1.0, 1.0)) float3 n43; SRCPX(n43, q + float2(2.0, 1.0))
    float3 n04; SRCPX(n04, q + float2(-2.0, 2.0)) float3 n14; SRCPX(n14, q + float2(-1.0, 2.0))
    float3 n24; SRCPX(n24, q + float2(0.0, 2.0)) float3 n34; SRCPX(n34, q + float2(1.0, 2.0)) float3 n44; SRCPX(n44, q + float2(2.0, 2.0))
    float3 c0 = n22;
    float3 bil_sum = 0.0;
    float bil_weights = 0.0;
    BILATERAL_TAP(n00, -2, -2) BILATERAL_TAP(n10, -1, -2) BILATERAL_TAP(n20, 0, -2) BILATERAL_TAP(n30, 1, -2) BILATERAL_TAP(n40, 2, -2)
    BILATERAL_TAP(n01, -2, -1) BILATERAL_TAP(n11, -1, -1) BILATERAL_TAP(n21, 0, -1) BILATERAL_TAP(n31, 1, -1) BILATERAL_TAP(n41, 2, -1)
    BILATERAL_TAP(n02, -2, 0) BILATERAL_TAP(n12, -1, 0) BILATERAL_TAP(n22, 0, 0) BILATERAL_TAP(n32, 1, 0) BILATERAL_TAP(n42, 2, 0)
    BILATERAL_TAP(n03, -2, 1) BILATERAL_TAP(n13, -1, 1) BILATERAL_TAP(n23, 0, 1) BILATERAL_TAP(n33, 1, 1) BILATERAL_TAP(n43, 2, 1)
    BILATERAL_TAP(n04, -2, 2) BILATERAL_TAP(n14, -1, 2) BILATERAL_TAP(n24, 0, 2) BILATERAL_TAP(n34, 1, 2) BILATERAL_TAP(n44, 2, 2)
    float3 bil = bil_sum / bil_weights;
    float4 result = float4(bil, 0.0);
    if (C.aux.z > 0.5) {
        float f0, fl, fr, fu, fd;
        FRONT(f0, q)
        FRONT(fl, q + float2(-1.0, 0.0))
        FRONT(fr, q + float2(1.0, 0.0))
        FRONT(fu, q + float2(0.0, -1.0))
        FRONT(fd, q + float2(0.0, 1.0))
        float ink = f0 * (1.0 - min(min(fl, fr), min(fu, fd)));
        // Of the four 3 x 3 windows with q at a corner, the flattest; the
        // earlier one on equal variance.
        float3 best = 0.0;
        float best_var = 1e30;
        KUWAHARA_WINDOW(n00, n10, n20, n01, n11, n21, n02, n12, n22)
        KUWAHARA_WINDOW(n20, n30, n40, n21, n31, n41, n22, n32, n42)
        KUWAHARA_WINDOW(n02, n12, n22, n03, n13, n23, n04, n14, n24)
        KUWAHARA_WINDOW(n22, n32, n42, n23, n33, n43, n24, n34, n44)
        result = float4(lerp(bil, best, 0.4), ink);
    }
    return result;
}

float4 psmain(VsOut i) : SV_Target {
    float2 uv = i.uv;
    float2 ts = C.src.xy;
    int filter = (int)C.prm.x;
    float4 col = tex.Sample(sp, uv);  // nearest, and any filter outside the table
    if (C.prm.w > 0.5) {
        float2 blur_step = pow(2.0, C.prm.y) / ts;
        float3 blur_sum = 0.0;
        float blur_weights = 0.0;
        BLUR_TAP(-2, -2) BLUR_TAP(-1, -2) BLUR_TAP(0, -2) BLUR_TAP(1, -2) BLUR_TAP(2, -2)
        BLUR_TAP(-2, -1) BLUR_TAP(-1, -1) BLUR_TAP(0, -1) BLUR_TAP(1, -1) BLUR_TAP(2, -1)
        BLUR_TAP(-2, 0) BLUR_TAP(-1, 0) BLUR_TAP(0, 0) BLUR_TAP(1, 0) BLUR_TAP(2, 0)
        BLUR_TAP(-2, 1) BLUR_TAP(-1, 1) BLUR_TAP(0, 1) BLUR_TAP(1, 1) BLUR_TAP(2, 1)
        BLUR_TAP(-2, 2) BLUR_TAP(-1, 2) BLUR_TAP(0, 2) BLUR_TAP(1, 2) BLUR_TAP(2, 2)
        col.rgb = blur_sum / blur_weights * C.prm.z;
    } else if (filter == 0) {
        SHARP(col, tex, uv, ts)
    } else if (filter == 1) {
        BICUBIC(col, tex, uv, ts)
    } else if (filter == 2) {
        float ty = uv.y * ts.y;
        float yc = floor(ty) + 0.5;
        float2 line_uv = float2(uv.x, yc / ts.y);
        float4 a;
        SHARP(a, tex, line_uv, ts)
        float d = ty - yc;
        float lum = dot(a.rgb, float3(0.3, 0.6, 0.1));
        float width = lerp(6.0, 2.5, lum);
        float beam = pow(E_BASE, -d * d * width * 4.0);
        float strength = saturate((C.src.w / ts.y - 2.5) / 4.0);
        float3 c = a.rgb * lerp(1.0, beam * 1.35, strength);
        int column = ((int)i.pos.x) % 3;
        float3 mask = float3(0.85, 0.85, 1.0);
        if (column == 0) mask = float3(1.0, 0.85, 0.85);
        if (column == 1) mask = float3(0.85, 1.0, 0.85);
        mask = lerp(1.0, mask, strength);
        col.rgb = saturate(c * mask * lerp(1.0, 1.1, strength));
    } else if (filter == 4 || filter == 5) {
        // An edge-directed upscale of the pre-pass result: along strong
        // edges with one clear direction, smoothing follows the edge.
        float2 lts = C.aux.xy;
        float2 px = 1.0 / lts;
        float jxx = 0.0, jxy = 0.0, jyy = 0.0;
        TENSOR_TAP(-1, -1, 1) TENSOR_TAP(0, -1, 2) TENSOR_TAP(1, -1, 1)
        TENSOR_TAP(-1, 0, 2) TENSOR_TAP(0, 0, 4) TENSOR_TAP(1, 0, 2)
        TENSOR_TAP(-1, 1, 1) TENSOR_TAP(0, 1, 2) TENSOR_TAP(1, 1, 1)
        jxx /= 16.0;
        jxy /= 16.0;
        jyy /= 16.0;
        float tr = jxx + jyy;
        float df = pow(max((jxx - jyy) * (jxx - jyy) / 4.0 + jxy * jxy, 0.0), 0.5);
        float l1 = tr / 2.0 + df;
        float l2 = tr / 2.0 - df;
        float2 n = float2(0.0, 1.0);
        if (jxx >= jyy) n = float2(1.0, 0.0);
        if (abs(jxy) > 1e-7) {
            n = float2(l1 - jyy, jxy);
            n = n / pow(dot(n, n), 0.5);
        }
        float2 t = float2(-n.y, n.x);
        float coh = (l1 - l2) / (l1 + l2 + 0.000001);
        float strong = pow(max(l1, 0.0), 0.5);
        float e1, e2;
        SMOOTHSTEP(e1, 0.05, 0.15, strong)
        SMOOTHSTEP(e2, 0.55, 0.9, coh)
        float edge = e1 * e2;
        float4 base;
        BICUBIC(base, lo, uv, lts)
        float4 along = 0.0;
        float along_weights = 0.0;
        ALONG_TAP(-3) ALONG_TAP(-2) ALONG_TAP(-1) ALONG_TAP(0) ALONG_TAP(1) ALONG_TAP(2) ALONG_TAP(3)
        along /= along_weights;
        float3 c = lerp(base.rgb, along.rgb, edge);
        if (filter == 5) {
            float ink;
            SMOOTHSTEP(ink, 0.25, 0.6, base.a)
            c *= 1.0 - 0.65 * ink;
            float y = dot(c, LUMA_W);
            c = lerp(float3(y, y, y), c, 1.15);
        }
        col.rgb = saturate(c);
    }
    return float4(col.rgb, 1.0);
}
)hlsl";
