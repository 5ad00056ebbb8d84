// Fingerprints of file contents: the 128-bit XXH3 digests of known texts (as
// `xxhsum -H2` gives them), whatever pieces the bytes come in.
#include "mefgen/platform/fingerprint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mefgen {
namespace {

// Characters '0' to 'z' over and over, `length` of them.
std::string Cycle(size_t length) {
  std::string text;
  // '0' is 48 and 'z' is 122, which makes 75 characters: k = 74 gives 'z' and k = 75 starts again
  // at '0'.
  for (size_t k = 0; k < length; ++k) text += static_cast<char>('0' + k % 75);
  return text;
}

std::string Hex(const Fingerprint& fingerprint) {
  std::string text;
  for (uint8_t byte : fingerprint.digest) {
    // Two hex digits and the terminating NUL that snprintf writes. The 02 keeps leading zeros, so
    // a byte of 6 becomes 06, as at the start of the digest of "abc".
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

TEST(FingerprintTest, GivesTheSizeAndDigestOfTheBytes) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"", "99aa06d3014798d86001c324468d497f"},
      {"abc", "06b05ab6733a618578af5f94892f3950"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "3d62d22a5169b016c0d894fd4828a1a7"},
      {Cycle(200), "6c8e22e9d395785b65c172ee5f4291df"},
      {Cycle(1000), "65bfa28c8be5ea2c5360a2cccebfae56"},
      {std::string(1000000, 'a'), "a545df8e384a9579b1fd6fae5285c4eb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 10));
    // The last size exceeds the text, so one Add takes it whole. For the empty text the loop below
    // never runs, and Get answers for a fresh Fingerprinter.
    for (size_t piece : {size_t{1}, size_t{63}, size_t{4096}, c.bytes.size() + 1}) {
      // Skips a million one-byte calls for the longest text; the other piece sizes still cover it.
      if (piece == 1 && c.bytes.size() > 100000) continue;
      Fingerprinter fingerprinter;
      for (size_t at = 0; at < c.bytes.size(); at += piece) {
        fingerprinter.Add(std::string_view(c.bytes).substr(at, piece));
      }
      Fingerprint fingerprint = fingerprinter.Get();
      EXPECT_EQ(c.bytes.size(), fingerprint.size);
      EXPECT_EQ(c.digest, Hex(fingerprint));
    }
  }
}

TEST(FingerprintTest, TakingItLetsAddingGoOnAndResetStartsAgain) {
  Fingerprinter fingerprinter;
  fingerprinter.Add("ab");
  // Kept as a value across the later Add and Reset, then compared again at the end.
  Fingerprint early = fingerprinter.Get();
  fingerprinter.Add("c");
  EXPECT_EQ("06b05ab6733a618578af5f94892f3950", Hex(fingerprinter.Get()));
  EXPECT_FALSE(early == fingerprinter.Get());
  fingerprinter.Reset();
  EXPECT_EQ(0u, fingerprinter.Get().size);
  fingerprinter.Add("ab");
  // Equal only if Reset left no trace of "abc" in the size or the digest.
  EXPECT_TRUE(early == fingerprinter.Get());
}

}  // namespace
}  // namespace mefgen
