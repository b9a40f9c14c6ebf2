// Precompiled for the test programs: the common headers and GoogleTest with its mocks.
#pragma once

#include "precompiled_common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
