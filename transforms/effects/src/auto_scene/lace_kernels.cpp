/*
 * OpenCL C sources, kept as strings, for applying the tables and colour shifts to pictures of
 * three interleaved bytes per pixel. Each work item handles one pixel and finds it through the
 * step and offset of its buffer. The table kernels use the blurred picture's value to choose a row
 * of 256 bytes within a level of 65536, and the pixel's own value to choose the byte in that row.
 * Arguments are bound by position, so the host code must keep to the parameter order.
 */
#include "lace_kernels.h"

namespace tqlu::qlm {

// The output carries its size so that the work items of the rounded-up launch
// beyond the picture write nothing.
const char* const kLaceLutSource = R"CL(
__kernel void LACE_LUT(__global const uchar* src1, int src_step, int src_offset,
                       __global const uchar* src2, int src_step2, int src_offset2,
                       __global const uchar* LUT,
                       __global uchar* dstptr, int dst_step, int dst_offset, int dst_rows, int dst_cols,
                       int level)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= dst_cols || y >= dst_rows)
        return;
    __global const uchar* in = src1 + y * src_step + 3 * x + src_offset;
    __global uchar* out = dstptr + y * dst_step + 3 * x + dst_offset;
    int g = src2[y * src_step2 + x + src_offset2];
    __global const uchar* row = LUT + level * 65536 + g * 256;
    out[0] = row[in[0]];
    out[1] = row[in[1]];
    out[2] = row[in[2]];
}
)CL";

// Only the first channel goes through the table; the other two are shifted. For level 12, blur 255
// and value 255 the index is 786432 + 65280 + 255 = 851967, the last byte of 13 levels. The sum is
// formed as int and then saturated: 250 + 10 gives 255 instead of wrapping to 4.
const char* const kLaceLutLabSource = R"CL(
__kernel void LACE_LUT_LAB(__global const uchar* src1, int src_step, int src_offset,
                           __global const uchar* src2, int src_step2, int src_offset2,
                           __global const uchar* LUT, char C_a, char C_b,
                           __global uchar* dstptr, int dst_step, int dst_offset, int dst_rows, int dst_cols,
                           int level)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= dst_cols || y >= dst_rows)
        return;
    __global const uchar* in = src1 + y * src_step + 3 * x + src_offset;
    __global uchar* out = dstptr + y * dst_step + 3 * x + dst_offset;
    int g = src2[y * src_step2 + x + src_offset2];
    out[0] = LUT[level * 65536 + g * 256 + in[0]];
    out[1] = convert_uchar_sat((int)in[1] + (int)C_a);
    out[2] = convert_uchar_sat((int)in[2] + (int)C_b);
}
)CL";

// Needs no blurred picture, table or level, since the first channel is copied unchanged.
const char* const kColorSource = R"CL(
__kernel void COLOR(__global const uchar* src1, int src_step, int src_offset, char C_a, char C_b,
                    __global uchar* dstptr, int dst_step, int dst_offset, int dst_rows, int dst_cols)
{
    int x = get_global_id(0);
    int y = get_global_id(1);
    if (x >= dst_cols || y >= dst_rows)
        return;
    __global const uchar* in = src1 + y * src_step + 3 * x + src_offset;
    __global uchar* out = dstptr + y * dst_step + 3 * x + dst_offset;
    out[0] = in[0];
    out[1] = convert_uchar_sat((int)in[1] + (int)C_a);
    out[2] = convert_uchar_sat((int)in[2] + (int)C_b);
}
)CL";

} // namespace tqlu::qlm
