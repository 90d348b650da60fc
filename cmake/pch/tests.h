// Precompiled for the test programs: what the libraries get, and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "cmake/pch/engine.h"
