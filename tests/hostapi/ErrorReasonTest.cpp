// Every code the host boundary declares has words of its own, so that no refusal shows a number:
// the headers are read as they are, and a code added without its reason fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/hostapi/ErrorReason.h"

namespace {

namespace fs = std::filesystem;

// Each code declared in platform/hostapi's headers ("constexpr ErrorCode kErrName = 0x...;"), by
// its name.
std::map<std::string, ErrorCode> DeclaredCodes() {
  const std::string declaration = "constexpr ErrorCode ";
  std::map<std::string, ErrorCode> codes;
  const fs::path folder = fs::path(VESK_EXAMPLES_DIR).parent_path() / "platform/hostapi";
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with(declaration)) continue;
      std::istringstream words(line.substr(declaration.size()));
      std::string name, equals;
      unsigned long code = 0;
      if (words >> name >> equals >> std::hex >> code && name.starts_with("kErr") && equals == "=")
        codes[name] = static_cast<ErrorCode>(code);
    }
  }
  return codes;
}

TEST(ErrorReasonTest, EveryDeclaredCodeHasAReasonOfItsOwn) {
  const std::map<std::string, ErrorCode> codes = DeclaredCodes();
  EXPECT_GE(codes.size(), 27u) << "the headers were read";
  std::map<std::string, std::string> named;  // reason -> the code's name
  for (const auto& [name, code] : codes) {
    SCOPED_TRACE(name);
    const std::string reason = HostErrorReason(code);
    EXPECT_FALSE(reason.starts_with("an unexpected error")) << reason;
    const auto [other, fresh] = named.emplace(reason, name);
    EXPECT_TRUE(fresh) << "the same words as " << other->second << ": " << reason;
  }
  EXPECT_EQ(HostErrorReason(3), "an unexpected error (0x3)");
}

}  // namespace
