// Fingerprints of file contents: the SHA-256 digests of the standard's test
// texts, whatever pieces the bytes come in.
#include "mefgen/platform/fingerprint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mefgen {
namespace {

std::string Hex(const Fingerprint& fingerprint) {
  std::string text;
  for (uint8_t byte : fingerprint.sha256) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

TEST(FingerprintTest, GivesTheSizeAndSha256OfTheBytes) {
  struct Case {
    std::string bytes;
    const char* sha256;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 10));
    for (size_t piece : {size_t{1}, size_t{63}, size_t{4096}, c.bytes.size() + 1}) {
      if (piece == 1 && c.bytes.size() > 100000) continue;
      Fingerprinter fingerprinter;
      for (size_t at = 0; at < c.bytes.size(); at += piece) {
        fingerprinter.Add(std::string_view(c.bytes).substr(at, piece));
      }
      Fingerprint fingerprint = fingerprinter.Get();
      EXPECT_EQ(c.bytes.size(), fingerprint.size);
      EXPECT_EQ(c.sha256, Hex(fingerprint));
    }
  }
}

TEST(FingerprintTest, TakingItLetsAddingGoOnAndResetStartsAgain) {
  Fingerprinter fingerprinter;
  fingerprinter.Add("ab");
  Fingerprint early = fingerprinter.Get();
  fingerprinter.Add("c");
  EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
            Hex(fingerprinter.Get()));
  EXPECT_FALSE(early == fingerprinter.Get());
  fingerprinter.Reset();
  EXPECT_EQ(0u, fingerprinter.Get().size);
  fingerprinter.Add("ab");
  EXPECT_TRUE(early == fingerprinter.Get());
}

}  // namespace
}  // namespace mefgen
