// inet_addr, which reads a dotted address as the registry's values are read on every platform.
#pragma once

#include <winsock2.h>
