// The only code outside the libraries: the host runs the command line, the
// game contributes its start-up scene (the object "main" and its behaviours).
#include "core/StartScene.h"
#include "engine/App.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv, &BuildStartScene); }
