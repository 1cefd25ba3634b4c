#pragma once
// DataTransform: builds and parses byte records field by field, and holds a few text digest and
// cipher helpers. Writers append to the end of a byte list; readers take from the front and
// remove what they read, so the front of the list is always the read position.
//
// Texts are UTF-8 std::strings on our side. Record text fields are Big5 (code page 950) or
// UTF-8. A character Big5 cannot hold becomes "?" when written; a byte sequence that is not
// valid Big5 or UTF-8 becomes "?" when read. Nothing ever reads outside the list.
//
// Sizes are ints as in the record layouts. A negative size counts as 0. A reader that finds
// fewer bytes than it needs logs one line, returns "" or 0 and leaves the list untouched, so
// the caller can wait for more bytes and read again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A record under construction or being parsed: one byte per element.
using ByteList = std::vector<std::uint8_t>;

class DataTransform {
 public:
  DataTransform() = delete;

  /// Kept for the records' owners; nothing in this class reads it.
  static inline std::int32_t adRate = 30;

  // ---- writers -------------------------------------------------------------------------

  /// Appends `strData` in Big5 as exactly `strSize` bytes: cut at `strSize` (even inside a
  /// two-byte character) or filled up with zero bytes.
  static void Add_String(ByteList& arrData, int strSize, std::string_view strData);
  /// Appends the decimal text of `num` as ASCII, "0"-padded on the left to `numSize`
  /// characters; the zeros go before a minus sign (-5 in 4 is "00-5"). A longer text is
  /// appended whole.
  static void Add_AssciiNumber(ByteList& arrData, int numSize, std::int32_t num);
  /// Appends `num` as 4 little-endian bytes.
  static void Add_Int(ByteList& arrData, std::int32_t num);
  /// Appends `num` as 8 little-endian bytes.
  static void Add_Long(ByteList& arrData, std::int64_t num);
  /// Appends the `numSize` low-order bytes of `num`, little-endian; beyond 4 bytes the rest is
  /// zeros (no sign extension).
  static void addBytesBitNumber(ByteList& arrData, int numSize, std::int32_t num);

  // ---- readers -------------------------------------------------------------------------

  /// Reads a `strSize`-byte Big5 field: the bytes before the first zero byte, decoded.
  /// Removes the whole field.
  static std::string Get_String(ByteList& arrData, int strSize);
  /// As Get_String, for a UTF-8 field.
  static std::string Get_StringUTF8(ByteList& arrData, int strSize);
  /// Reads `numSize` bytes as decimal digits, most significant first, in wrapping 32-bit
  /// arithmetic. Bytes are not validated: each adds (byte - 48) mod 256 times its weight
  /// (a space counts as 240). Meant for `numSize` up to 10.
  static std::int32_t getBytesAssciiNumber(ByteList& arrData, int numSize);
  /// Reads a 4-byte little-endian signed integer.
  static std::int32_t Get_Int(ByteList& arrData);
  /// Reads a 4-byte little-endian unsigned integer.
  static std::uint32_t Get_uInt(ByteList& arrData);
  /// Reads an 8-byte little-endian signed integer.
  static std::int64_t Get_Long(ByteList& arrData);
  /// Reads an 8-byte little-endian unsigned integer.
  static std::uint64_t Get_uLong(ByteList& arrData);
  /// Reads `numSize` little-endian bytes zero-extended to 32 bits (2 bytes FF FF give 65535).
  /// Bytes past the fourth are consumed and ignored, mirroring addBytesBitNumber.
  static std::int32_t getBytesBitNumber(ByteList& arrData, int numSize);

  // ---- other ---------------------------------------------------------------------------

  /// Skips `indexoff` bytes. Asking for more than the list holds empties it (and logs).
  static void Move_Position(ByteList& arrData, int indexoff);
  /// The number of bytes `str` takes in Big5: the strSize Add_String needs to hold it whole.
  static std::int32_t Get_StringLength(std::string_view str);

  // ---- digests and DES text cipher -----------------------------------------------------

  /// SHA-1 of the bytes of `Source_String` (our texts are UTF-8): 40 lowercase hex digits.
  static std::string SHA1_Encrypt(std::string_view Source_String);
  /// MD5 of the bytes of `original`: 32 uppercase hex digits.
  static std::string EncryptMD5(std::string_view original);
  /// DES-CBC with PKCS#7 padding of the ASCII bytes of `original` (a character above 127
  /// becomes "?"), key and vector the ASCII bytes of `key` and `iv`, which must be 8 characters
  /// each. Returns the ciphertext as uppercase hex, or `original` itself on any failure.
  static std::string EncryptDES(std::string_view original, std::string_view key,
                                std::string_view iv);
  /// The inverse of EncryptDES. The hex text is read in pairs (a last odd character is
  /// ignored); either case is accepted and white space around the digit inside a pair is
  /// tolerated (" A" is 10). Decrypted bytes above 127 read as "?". Returns `hexString` itself
  /// on any failure: a pair that is no hex number, a length that is not whole blocks, a key or
  /// vector that is not 8 characters, or padding that does not check out (wrong key or vector).
  static std::string DecryptDES(std::string_view hexString, std::string_view key,
                                std::string_view iv);
};
