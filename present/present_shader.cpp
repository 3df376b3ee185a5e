// The presentation shader, compiled at start for the vertex stage (vsmain),
// the picture (psmain) and the Cartoon filters' pre-pass (psprep).
#include "present/d3d.h"

// The text keeps to the part of HLSL that every run-time compiler the program
// meets accepts; some reject user functions, the ternary operator,
// SampleLevel, frac, exp, sqrt and smoothstep. So the helpers are statement
// macros, exp(x) is pow(e, x), sqrt(x) is pow(x, 0.5), smoothstep is written
// out, level-0 reads go through samplers limited to level 0, and the blur's
// mip level is chosen by a sampler whose minimum and maximum level are it.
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
#define LUMA(c) dot((c).rgb, float3(0.299, 0.587, 0.114))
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

float4 psprep(VsOut i) : SV_Target {
    float2 q = floor(i.uv * C.aux.xy);
    float3 c0;
    SRCPX(c0, q)
    float3 sum = 0.0;
    float wsum = 0.0;
    for (int y = -2; y <= 2; y++) {
        for (int x = -2; x <= 2; x++) {
            float3 c;
            SRCPX(c, q + float2(x, y))
            float3 d = c - c0;
            float w = pow(E_BASE, -(x * x + y * y) / 4.5 - dot(d, d) / 0.03);
            sum += c * w;
            wsum += w;
        }
    }
    float3 bil = sum / wsum;
    if (C.aux.z < 0.5) return float4(bil, 0.0);

    float f0, fl, fr, fu, fd;
    FRONT(f0, q)
    FRONT(fl, q + float2(-1.0, 0.0))
    FRONT(fr, q + float2(1.0, 0.0))
    FRONT(fu, q + float2(0.0, -1.0))
    FRONT(fd, q + float2(0.0, 1.0))
    float ink = f0 * (1.0 - min(min(fl, fr), min(fu, fd)));

    // Kuwahara: of the four 3 x 3 windows with q at a corner, the flattest.
    float3 best = 0.0;
    float best_var = 1e30;
    for (int k = 0; k < 4; k++) {
        float2 o = float2((k % 2) * 2, (k / 2) * 2);
        float3 m = 0.0;
        float l1 = 0.0, l2 = 0.0;
        for (int jj = 0; jj < 3; jj++) {
            for (int ii = 0; ii < 3; ii++) {
                float3 c;
                SRCPX(c, q + o + float2(ii - 2, jj - 2))
                float l = LUMA(c);
                m += c;
                l1 += l;
                l2 += l * l;
            }
        }
        m /= 9.0;
        l1 /= 9.0;
        float v = l2 / 9.0 - l1 * l1;
        if (v < best_var) {
            best_var = v;
            best = m;
        }
    }
    return float4(lerp(bil, best, 0.4), ink);
}

float4 psmain(VsOut i) : SV_Target {
    float2 uv = i.uv;
    float2 ts = C.src.xy;
    if (C.prm.w > 0.5) {
        float2 stp = pow(2.0, C.prm.y) / ts;
        float3 sum = 0.0;
        float wsum = 0.0;
        for (int y = -2; y <= 2; y++) {
            for (int x = -2; x <= 2; x++) {
                float w = pow(E_BASE, -(x * x + y * y) / 4.0);
                sum += tex.Sample(sb, uv + float2(x, y) * stp).rgb * w;
                wsum += w;
            }
        }
        return float4(sum / wsum * C.prm.z, 1.0);
    }

    int filter = (int)C.prm.x;
    float4 col = tex.Sample(sp, uv);
    if (filter == 0) {
        SHARP(col, tex, uv, ts)
    } else if (filter == 1) {
        BICUBIC(col, tex, uv, ts)
    } else if (filter == 2) {
        float ty = uv.y * ts.y;
        float yc = floor(ty) + 0.5;
        float4 a;
        SHARP(a, tex, float2(uv.x, yc / ts.y), ts)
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
        float2 lts = C.aux.xy;
        float2 px = 1.0 / lts;
        float jxx = 0.0, jxy = 0.0, jyy = 0.0;
        for (int y = -1; y <= 1; y++) {
            for (int x = -1; x <= 1; x++) {
                float2 p = (floor(uv * lts) + 0.5 + float2(x, y)) * px;
                float gx = LUMA(lo.Sample(sp, p + float2(px.x, 0.0))) - LUMA(lo.Sample(sp, p - float2(px.x, 0.0)));
                float gy = LUMA(lo.Sample(sp, p + float2(0.0, px.y))) - LUMA(lo.Sample(sp, p - float2(0.0, px.y)));
                float w = (2 - abs(x)) * (2 - abs(y));
                jxx += gx * gx * w;
                jxy += gx * gy * w;
                jyy += gy * gy * w;
            }
        }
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
        float e1, e2;
        SMOOTHSTEP(e1, 0.05, 0.15, pow(max(l1, 0.0), 0.5))
        SMOOTHSTEP(e2, 0.55, 0.9, coh)
        float edge = e1 * e2;
        float4 base;
        BICUBIC(base, lo, uv, lts)
        float4 along = 0.0;
        float asum = 0.0;
        for (int k = -3; k <= 3; k++) {
            float s = 0.5 * k;
            float w = pow(E_BASE, -s * s * 0.8);
            float4 a;
            SHARP(a, lo, uv + t * s * px, lts)
            along += a * w;
            asum += w;
        }
        along /= asum;
        float3 c = lerp(base.rgb, along.rgb, edge);
        if (filter == 5) {
            float ink;
            SMOOTHSTEP(ink, 0.25, 0.6, base.a)
            c *= 1.0 - 0.65 * ink;
            float y = LUMA(c);
            c = lerp(float3(y, y, y), c, 1.15);
        }
        col.rgb = saturate(c);
    }
    return float4(col.rgb, 1.0);
}
)hlsl";
