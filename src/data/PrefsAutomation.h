#pragma once

// The automation commands `prefs get KEY` and `prefs set KEY VALUE`: values
// go through PlayerPrefsMgr (direct keys through the platform store), typed
// by the key index, the way a settings window would change them.
void RegisterPrefsAutomation();
