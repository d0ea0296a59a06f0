#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/channel.h"
#include "engine/report/edit_descriptors.h"

// One record of the curve data file: a text line, or an unformatted record
// of 4-byte integers and 8-byte reals, as the model asks. Every writer of
// the file builds its records with it, so that text and binary hold the
// same values in the same order.
namespace zanto {

class CurveFileRecord {
 public:
  explicit CurveFileRecord(Channel& c) : c_(c) {}
  CurveFileRecord& Int(int v) {  // I10
    if (c_.IsBinary()) {
      const std::int32_t i = v;
      Put(&i, sizeof i);
    } else {
      text_ += FormatI(10, v);
    }
    return *this;
  }
  CurveFileRecord& Fixed(double v) {  // F10.4
    if (c_.IsBinary()) return Real(v);
    text_ += FormatF(10, 4, v);
    return *this;
  }
  CurveFileRecord& General(double v) {  // one blank, G15.8
    if (c_.IsBinary()) return Real(v);
    text_ += " " + FormatG(15, 8, v);
    return *this;
  }
  void End() {
    if (c_.IsBinary()) {
      c_.WriteRecord(bytes_, size_);
    } else {
      c_.WriteLine(text_);
    }
  }

 private:
  CurveFileRecord& Real(double v) {
    Put(&v, sizeof v);
    return *this;
  }
  void Put(const void* p, std::size_t n) {
    std::memcpy(bytes_ + size_, p, n);
    size_ += n;
  }
  Channel& c_;
  std::string text_;
  unsigned char bytes_[32] = {};
  std::size_t size_ = 0;
};

}  // namespace zanto
