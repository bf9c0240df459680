#pragma once

/// Points the asset root at an installed game's assets (share/confetti-drive/assets beside the
/// program's bin/) when they are there; a program run from the build tree keeps the source tree's.
void use_installed_assets();
