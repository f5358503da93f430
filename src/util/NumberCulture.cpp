#include "util/NumberCulture.h"

namespace HuntGame {

namespace {
NumberCulture& CurrentCulture() {
  static NumberCulture culture;
  return culture;
}
}  // namespace

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture invariant;
  return invariant;
}

const NumberCulture& NumberCulture::Current() { return CurrentCulture(); }

void NumberCulture::SetCurrent(const NumberCulture& culture) { CurrentCulture() = culture; }

}  // namespace HuntGame
