// TEMPORARY: the presenter is not in this tree yet; pacing runs without pictures.
#include "frontend/field_pacing.h"

void present_once(double) {}
