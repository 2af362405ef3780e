/*
 * Prints point values with two decimals at most and no trailing zeros.
 */
#include "platform/host/PointsText.h"

#include <cstdio>

std::string PointsText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string points(text);
  // -0.001 prints "-0.00", trims to "-0.", then to "-0", which returns "0"; 50.50 ends as "50.5".
  points.erase(points.find_last_not_of('0') + 1);
  if (points.back() == '.') points.pop_back();
  return points == "-0" ? "0" : points;
}

std::string BoxText(double left, double bottom, double right, double top) {
  return PointsText(left) + " " + PointsText(bottom) + " " + PointsText(right) + " " +
         PointsText(top);
}
