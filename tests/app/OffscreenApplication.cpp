// The one offscreen Qt application that every window test of this program shares.
#include "WindowTestSupport.h"

namespace yammle {

namespace {

const auto* const offscreen = testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace

} // namespace yammle
