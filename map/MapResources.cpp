/*
 * Calls the store, card and card window registrations in turn.
 */
#include "map/MapResources.h"

namespace castra {

void MapResources::Register() {
  RegisterStoreTemplates();
  RegisterCardTemplates();
  RegisterCardWindowTemplates();
}

}  // namespace castra
