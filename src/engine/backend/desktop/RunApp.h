// Desktop programs that predate the backend-neutral entry point include this
// path; the declaration lives in engine/backend/RunApp.h and is implemented
// by RunApp.cpp here. Must not declare anything of its own.
#pragma once

#include "engine/backend/RunApp.h"
