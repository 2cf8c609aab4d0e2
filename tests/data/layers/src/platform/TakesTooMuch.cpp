// Platform code may take only text, log and file basics from the core.
#include "core/Text.h"
#include "core/ConfigFile.h"
