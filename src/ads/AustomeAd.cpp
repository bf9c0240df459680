/*
 * Registers a component whose one method passes its string unchanged to Application::open_url.
 */
#include "ads/AustomeAd.h"

#include "platform/app/Application.h"

ENGINE_REGISTER(AustomeAd);

void AustomeAd::describe(engine::Schema<AustomeAd>& s) {
  s.method("OpenUrl", &AustomeAd::OpenUrl);
}

void AustomeAd::OpenUrl(std::string str) {
  engine::Application::open_url(str);
}
