// Declared changes to the piece groups' code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

// build_piece_group, once the command list is looked up: a list the build
// cannot carry out whole is refused, the group left empty.
MendAction piece_group_refuse_bad_list();
