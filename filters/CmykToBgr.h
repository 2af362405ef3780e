// Colour conversion of one CMYK sample to the blue-green-red-zero order of bitmap colour tables and
// 24-bit rows; the bitmap and RTF picture writers share it.
#pragma once

// cmyk[0] is the black component, added to each of the other three before inverting:
// bgr = {255 - min(255, cmyk[1] + cmyk[0]), 255 - min(255, cmyk[2] + cmyk[0]),
//        255 - min(255, cmyk[3] + cmyk[0]), 0}.
void ConvertCmykToBgr(const unsigned char cmyk[4], unsigned char bgr[4]);
