#pragma once

// The start-up scene: the object "main" with the root behaviour, then, on the
// desktop, the start call the native bridge makes on a phone.
void BuildStartScene();

// "GameMain" to "main" with the screen size and the top inset, as the native
// bridge would send it. Kept apart so the bridge can take its place.
void SendDesktopGameMain();
