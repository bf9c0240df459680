/*
 * Swaps the consent panel for the loading object once the policy key is in the store. Start does
 * so at once for a player who accepted earlier; otherwise both objects stay as the scene has them
 * until AcceptPolicy stores the key and makes the same swap.
 */
#include "menus/policypannel.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"
#include "progress/PrefKeys.h"

ENGINE_REGISTER(policypannel);

void policypannel::describe(engine::Schema<policypannel>& s) {
  s.field("PolicyPannel", &policypannel::PolicyPannel)
      .field("Loading", &policypannel::Loading)
      .method("openlink", &policypannel::openlink)
      .method("AcceptPolicy", &policypannel::AcceptPolicy)
      .order(-100);
}

void policypannel::Start() {
  engine::Prefs& prefs = engine::prefs();
  // Written ahead of the early return, so it is stored on a first run too.
  prefs.set_int(progress::kMainLoading, 1);
  // Presence alone counts: even an empty stored value means the player accepted once.
  if (!prefs.has_key(progress::kPolicy)) return;
  Loading->set_active(true);
  PolicyPannel->set_active(false);
}

void policypannel::openlink(std::string url) {
  engine::Application::open_url(url);
}

void policypannel::AcceptPolicy() {
  engine::prefs().set_string(progress::kPolicy, "Y");
  Loading->set_active(true);
  PolicyPannel->set_active(false);
}
