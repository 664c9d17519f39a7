/*
 * Reads the store catalogue from its data file as two independent families of paired names and
 * ids.
 */
#include "services/LanternEngineIAPConfiguration.h"

#include "engine/Log.h"
#include "engine/data/DataFile.h"

namespace castra {

namespace {
void Family(const engine::DataFile& f, const char* names, const char* ids, std::vector<std::string>& outNames,
            std::vector<std::string>& outIds) {
  outNames = f.Strings(names, {});
  outIds = f.Strings(ids, {});
  // Entries are matched by position, so with three names and two ids no pairing can be relied on
  // and both lists are emptied.
  if (outNames.size() == outIds.size()) return;
  engine::Log::Error(std::string("IAP - ") + f.name() + ": " + names + " and " + ids +
                     " differ in length; none of them is sold");
  outNames.clear();
  outIds.clear();
}
}  // namespace

StoreCatalogue StoreCatalogue::Load() {
  StoreCatalogue c;
  const engine::DataFile f = engine::DataFile::Load(PATH);
  Family(f, "nameIAP", "skuIAP", c.nameIAP, c.skuIAP);
  Family(f, "offerName", "offerSku", c.offerName, c.offerSku);
  return c;
}

}  // namespace castra
