// The program's entry: hands the game's delegate to the platform glue, which runs everything.
#include "engine/platform/Application.h"
#include "scene/AppDelegate.h"

int main(int argc, char** argv)
{
    // Static: in a browser run() returns while the page goes on calling frames.
    static AppDelegate delegate;
    return engine::Application::getInstance()->run(argc, argv, delegate);
}
