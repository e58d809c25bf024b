// The machine's own registry and IP Helper, for the Windows way to find adapters
// (RegistryAdapterSource.h).
#pragma once

#include "RegistryAdapterSource.h"

namespace clientlist {

const Registry& WindowsRegistry();
const ArpResolver& WindowsArp();

} // namespace clientlist
