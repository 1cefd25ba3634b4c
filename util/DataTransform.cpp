// The byte-record half of DataTransform: integer, decimal-digit and text fields.
#include "util/DataTransform.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/log.hpp"
#include "util/TextEncoding.hpp"

namespace {

// These texts are what the record tools have always logged; keep them byte for byte.
constexpr std::string_view kStringTooLong = "讀取之字串長度太長了!!";
constexpr std::string_view kShortFor4 = "資料長皮不足4byte!";
constexpr std::string_view kShortFor8 = "資料長皮不足8byte!";

// Converting a negative int directly would give a huge unsigned size; here -1 becomes 0.
std::size_t SizeOrZero(int size) { return size > 0 ? static_cast<std::size_t>(size) : 0; }

void LogShortForCount(const ByteList& arrData, int numSize) {
  eng::LogWarning("資料長皮不足!arrData.Count=" + std::to_string(arrData.size()) +
                  " numSize:" + std::to_string(numSize));
}

// The caller must have checked that `count` bytes exist, as erasing past the end is undefined. The
// remaining bytes shift down, so the cost grows with what is left in the list.
void RemoveFront(ByteList& arrData, std::size_t count) {
  arrData.erase(arrData.begin(), arrData.begin() + static_cast<std::ptrdiff_t>(count));
}

void AppendLittleEndian(ByteList& arrData, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) arrData.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Needs at least `bytes` elements in the list and `bytes` no greater than 8. Each byte is widened
// to 64 bits before its shift, because a promoted int could not be shifted by 32 or more.
std::uint64_t PeekLittleEndian(const ByteList& arrData, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= std::uint64_t{arrData[i]} << (8 * i);
  return value;
}

// Fixed-width integer read shared by the 4- and 8-byte readers: all or nothing.
bool TakeLittleEndian(ByteList& arrData, std::size_t bytes, std::uint64_t& value,
                      std::string_view shortLine) {
  // Checked before anything changes, so a short list keeps its bytes and `value` stays as it was.
  if (arrData.size() < bytes) {
    eng::LogWarning(shortLine);
    return false;
  }
  value = PeekLittleEndian(arrData, bytes);
  RemoveFront(arrData, bytes);
  return true;
}

// The raw bytes of a text field up to its first zero byte; the whole field is removed.
// Returns false (after logging) when the list is shorter than the field.
bool TakeTextField(ByteList& arrData, int strSize, std::string& raw) {
  const std::size_t size = SizeOrZero(strSize);
  if (arrData.size() < size) {
    eng::LogWarning(kStringTooLong);
    return false;
  }
  const auto fieldEnd = arrData.begin() + static_cast<std::ptrdiff_t>(size);
  // The search stops at the field's end, so a zero byte in the next field is not mistaken for this
  // one's. Without a zero the whole field is text. A 5-byte field 41 42 00 43 00 yields "AB".
  const auto textEnd = std::find(arrData.begin(), fieldEnd, std::uint8_t{0});
  // Copied out before the removal, which invalidates both iterators.
  raw.assign(arrData.begin(), textEnd);
  RemoveFront(arrData, size);
  return true;
}

}  // namespace

void DataTransform::Add_String(ByteList& arrData, int strSize, std::string_view strData) {
  const std::size_t size = SizeOrZero(strSize);
  // Encoded first because `strSize` counts Big5 bytes, not UTF-8 ones.
  const std::string encoded = util::text::Utf8ToBig5(strData);
  const std::size_t copied = std::min(size, encoded.size());
  arrData.insert(arrData.end(), encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(copied));
  // A text that fills the field exactly gets no terminating zero; the readers accept that.
  arrData.insert(arrData.end(), size - copied, std::uint8_t{0});
}

void DataTransform::Add_AssciiNumber(ByteList& arrData, int numSize, std::int32_t num) {
  const std::string digits = std::to_string(num);
  const std::size_t size = SizeOrZero(numSize);
  // The comparison also guards the unsigned subtraction, which would wrap to a huge count for a
  // longer text. 42 in 5 becomes "00042".
  if (digits.size() < size) arrData.insert(arrData.end(), size - digits.size(), std::uint8_t{'0'});
  arrData.insert(arrData.end(), digits.begin(), digits.end());
}

void DataTransform::Add_Int(ByteList& arrData, std::int32_t num) {
  AppendLittleEndian(arrData, static_cast<std::uint32_t>(num), 4);
}

void DataTransform::Add_Long(ByteList& arrData, std::int64_t num) {
  AppendLittleEndian(arrData, static_cast<std::uint64_t>(num), 8);
}

void DataTransform::addBytesBitNumber(ByteList& arrData, int numSize, std::int32_t num) {
  const std::size_t size = SizeOrZero(numSize);
  // `num` has only four bytes to give. 258 in 6 becomes 02 01 00 00 00 00, and -1 in 6 becomes FF
  // FF FF FF 00 00.
  const std::size_t fromNumber = std::min<std::size_t>(size, 4);
  AppendLittleEndian(arrData, static_cast<std::uint32_t>(num), fromNumber);
  arrData.insert(arrData.end(), size - fromNumber, std::uint8_t{0});
}

std::string DataTransform::Get_String(ByteList& arrData, int strSize) {
  std::string raw;
  // An empty result can mean a short list or an empty field; for a nonzero size, only the short
  // list keeps its length.
  if (!TakeTextField(arrData, strSize, raw)) return "";
  return util::text::Big5ToUtf8(raw);
}

std::string DataTransform::Get_StringUTF8(ByteList& arrData, int strSize) {
  std::string raw;
  if (!TakeTextField(arrData, strSize, raw)) return "";
  return util::text::SanitizeUtf8(raw);
}

std::int32_t DataTransform::getBytesAssciiNumber(ByteList& arrData, int numSize) {
  const std::size_t size = SizeOrZero(numSize);
  // Reading past the end would be reading someone else's memory; treat it like every other
  // short read instead.
  if (arrData.size() < size) {
    LogShortForCount(arrData, numSize);
    return 0;
  }
  // Unsigned arithmetic gives the 32-bit wrap the record format relies on, without overflow.
  std::uint32_t result = 0;
  std::uint32_t weight = 1;
  // Runs from the last byte to the first so the weight can start at 1: "207" adds 7, then 0, then
  // 200. Testing before the decrement lets a size of 0 skip the loop.
  for (std::size_t i = size; i-- > 0;) {
    // The cast wraps characters below '0': a minus sign (45) counts as 253, so "-5" reads as 253 *
    // 10 + 5 = 2535.
    const std::uint32_t digit = static_cast<std::uint8_t>(arrData[i] - '0');
    result += digit * weight;
    weight *= 10;
  }
  RemoveFront(arrData, size);
  return static_cast<std::int32_t>(result);
}

std::int32_t DataTransform::Get_Int(ByteList& arrData) {
  // The same four bytes reinterpreted as signed: FF FF FF FF gives -1.
  return static_cast<std::int32_t>(Get_uInt(arrData));
}

std::uint32_t DataTransform::Get_uInt(ByteList& arrData) {
  std::uint64_t value = 0;
  if (!TakeLittleEndian(arrData, 4, value, kShortFor4)) return 0;
  return static_cast<std::uint32_t>(value);
}

std::int64_t DataTransform::Get_Long(ByteList& arrData) {
  return static_cast<std::int64_t>(Get_uLong(arrData));
}

std::uint64_t DataTransform::Get_uLong(ByteList& arrData) {
  std::uint64_t value = 0;
  if (!TakeLittleEndian(arrData, 8, value, kShortFor8)) return 0;
  return value;
}

std::int32_t DataTransform::getBytesBitNumber(ByteList& arrData, int numSize) {
  const std::size_t size = SizeOrZero(numSize);
  if (arrData.size() < size) {
    LogShortForCount(arrData, numSize);
    return 0;
  }
  // At most four bytes contribute, yet the full field is removed below, keeping the next read
  // aligned. One byte FF gives 255, four give -1.
  const auto value = static_cast<std::uint32_t>(PeekLittleEndian(arrData, std::min<std::size_t>(size, 4)));
  RemoveFront(arrData, size);
  return static_cast<std::int32_t>(value);
}

void DataTransform::Move_Position(ByteList& arrData, int indexoff) {
  const std::size_t size = SizeOrZero(indexoff);
  if (size > arrData.size()) {
    eng::LogWarning("Move_Position: skip of " + std::to_string(indexoff) + " past the end of " +
                    std::to_string(arrData.size()) + " bytes");
    // Unlike a short read, an oversized skip consumes what is there, so the caller cannot retry it
    // after more bytes arrive.
    arrData.clear();
    return;
  }
  RemoveFront(arrData, size);
}

std::int32_t DataTransform::Get_StringLength(std::string_view str) {
  // Uses the same conversion as Add_String, so the two agree on the length, replacement characters
  // included.
  const std::size_t size = util::text::Utf8ToBig5(str).size();
  // Capped before narrowing, so a huge text cannot turn into a negative length.
  return static_cast<std::int32_t>(std::min<std::size_t>(size, INT32_MAX));
}
