// Lengths and rectangles in points as vesk-host prints them.
#pragma once

#include <string>

// Two decimals at most, without trailing zeros: "50.5", "-792", "0".
std::string PointsText(double value);

// "LEFT BOTTOM RIGHT TOP", the order in which commands take a rectangle.
std::string BoxText(double left, double bottom, double right, double top);
