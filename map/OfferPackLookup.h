#pragma once
#include <string>

namespace castra {

struct OfferPackDefinition;

// The one way the grant and the claim window find the pack of a store product, and the
// title every offer view shows.
class OfferPackLookup {
 public:
  // The first pack whose product id is `productId`; the last pack, with an error line,
  // when none is; -1 when there are no packs.
  static int IndexOfProduct(const std::string& productId);
  // The pack at `index`, or null.
  static const OfferPackDefinition* At(int index);
  // The upper-cased localised "STORE/" + the lower-cased pack name.
  static std::string Title(const OfferPackDefinition& pack);
};

}  // namespace castra
