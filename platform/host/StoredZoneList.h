// The zones stored in a page's dictionary, as a product's plug-in saved them: one line per element of
// each product's array under "QRNPrivAnnots", "<product> <element>".
#pragma once

#include <cstdint>
#include <string>

class HostDocument;

// Raises kErrBadArgument for a page outside the document.
std::string DescribeStoredZones(HostDocument& doc, std::int32_t page);
