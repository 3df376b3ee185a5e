// Stand-in until the window and its presenters exist: headless pacing
// runs without pictures.
#include "frontend/field_pacing.h"

void present_once(double) {}
