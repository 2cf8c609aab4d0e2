// The satchel reaching up to the family tree: the include check refuses it.
#include "inventory/Satchel.h"

#include "familytree/Tree.h"
