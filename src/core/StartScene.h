#pragma once

// The start-up scene: the object "main" with the root behaviour and the native
// bridge, which measures the inset and sends "GameMain" to "main".
void BuildStartScene();
