#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

/// The house advertisement: its button opens the address given as the button's argument.
class AustomeAd : public engine::Behaviour {
 public:
  static void describe(engine::Schema<AustomeAd>& s);

  void OpenUrl(std::string str);
};
