/*
 * Defines the shared registry pointer, null until a registry is installed.
 */
#include "core/ResourceLookup.h"

std::atomic<ResourceLookup*> ResourceLookup::_installed{nullptr};
