/*
 * Loads and saves resource libraries. A whole file of at most 256 MiB is read into memory and
 * walked by a bounds-checked cursor, and each entry goes into a fresh module. Saving builds the
 * entire file in one buffer and hands it to the atomic writer in a single call. Any short field or
 * trailing byte fails the load, so a partial module is never returned.
 */
#include "platform/win/ResourceLibrary.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/win/AtomicFile.h"

namespace {

constexpr char kMagic[8] = {'V', 'E', 'S', 'K', 'R', 'E', 'S', '1'};
constexpr std::size_t kMaxLibrary = 256u << 20;

class CByteReader {
 public:
  explicit CByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // Written as a subtraction so that a huge n cannot overflow at_ + n; at_ never passes the size,
  // so the difference cannot wrap.
  bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
  std::optional<std::uint32_t> Number(int width) {
    if (!Has(width)) return std::nullopt;
    std::uint32_t n = 0;
    // Little-endian: the last byte is taken first and shifted up, so 0x34 0x12 at width 2 gives
    // 0x1234.
    for (int i = width - 1; i >= 0; --i) n = n << 8 | bytes_[at_ + i];
    at_ += width;
    return n;
  }
  std::optional<ResourceBytes> Bytes(std::size_t n) {
    if (!Has(n)) return std::nullopt;
    ResourceBytes out(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return out;
  }
  std::optional<std::string> Text(int lengthWidth) {
    auto length = Number(lengthWidth);
    if (!length) return std::nullopt;
    auto bytes = Bytes(*length);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t n, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg answers -1 on failure, and a file larger than kMaxLibrary is refused before the buffer
  // is sized.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxLibrary) return std::nullopt;
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace

std::unique_ptr<CResourceModule> LoadResourceLibrary(const std::string& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes || bytes->size() < sizeof kMagic ||
      std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) {
    return nullptr;
  }
  CByteReader reader(*bytes);
  reader.Bytes(sizeof kMagic);
  const auto count = reader.Number(4);
  if (!count) return nullptr;
  auto module = std::make_unique<CResourceModule>();
  // The count sizes nothing in advance: a count larger than the entries present fails at the first
  // missing field.
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto type = reader.Text(2);
    // Each field is read only when the one before it was read, so the first failure leaves data
    // empty and ends the load.
    auto name = type ? reader.Text(2) : std::nullopt;
    auto language = name ? reader.Number(2) : std::nullopt;
    auto size = language ? reader.Number(4) : std::nullopt;
    auto data = size ? reader.Bytes(*size) : std::nullopt;
    if (!data) return nullptr;
    module->Add(*type, *name, static_cast<LanguageId>(*language), std::move(*data));
  }
  // Bytes after the last counted entry make the file malformed.
  return reader.AtEnd() ? std::move(module) : nullptr;
}

bool WriteResourceLibrary(const std::string& path, const CResourceModule& module) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutNumber(out, static_cast<std::uint32_t>(module.Entries().size()), 4);
  for (const ResourceEntry& entry : module.Entries()) {
    const auto* data = std::get_if<ResourceBytes>(&entry.content);
    // Only byte content fits this layout, and each text length must fit its 16-bit field. Capping
    // data at kMaxLibrary also keeps its size within the 32-bit field.
    if (data == nullptr || entry.type.size() > 0xFFFF || entry.name.size() > 0xFFFF ||
        data->size() > kMaxLibrary) {
      return false;
    }
    PutNumber(out, static_cast<std::uint32_t>(entry.type.size()), 2);
    out.insert(out.end(), entry.type.begin(), entry.type.end());
    PutNumber(out, static_cast<std::uint32_t>(entry.name.size()), 2);
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    PutNumber(out, entry.language, 2);
    PutNumber(out, static_cast<std::uint32_t>(data->size()), 4);
    out.insert(out.end(), data->begin(), data->end());
  }
  // A refused entry writes nothing, since the buffer reaches the file only here.
  return WriteFileAtomically(path, out.data(), out.size());
}
