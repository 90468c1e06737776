#pragma once

#include "platform/window_description.h"

// The window as the backend builds it: title, size, the picture area and its
// scale, and the 24 picture holders with their embedded pictures.
platform::WindowDescription helvin_form();
