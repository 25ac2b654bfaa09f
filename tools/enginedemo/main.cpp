// The engine demo: a tiny program on the engine layer alone, used to check the program glue
// (options, script, trace, shots) independently of the game.
#include "engine/platform/Application.h"
#include "tools/enginedemo/DemoDelegate.h"

int main(int argc, char** argv)
{
    DemoDelegate delegate;
    return engine::Application::getInstance()->run(argc, argv, delegate);
}
