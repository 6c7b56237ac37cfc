// The eighteen option fragments of the four encoders.
#pragma once

#include <string>

namespace corvelle {

// Each field holds one command-line fragment or the empty text (option off or left to the
// encoder's default).
struct EncoderOptionSet {
  std::string Crc;
  std::string HighQuality;
  std::string Downmix;
  std::string Mono;
  std::string L3encBitrate;
  std::string TompgBitrate;
  std::string TompgMode;
  std::string TompgLayer;
  std::string TompgSubbands;
  std::string TompgModelPerFrame;
  std::string TompgAlgorithm;
  std::string AcmGui;
  std::string BladeBitrate;
  std::string PrivateTag;
  std::string CopyrightTag;
  std::string OriginalTag;
  std::string CopyTag;
  std::string TaskPriority;

  bool operator==(const EncoderOptionSet&) const = default;
};

// A field named as data, for tables over the option set.
using OptionField = std::string EncoderOptionSet::*;

}  // namespace corvelle
