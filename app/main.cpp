// jelly: the one-finger jelly puzzle game.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/App.h"
#include "app/ComponentCatalog.h"
#include "app/ComponentListing.h"
#include "engine/serialize/ComponentRegistry.h"

int main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"jelly - turn the board, pop the jellies on the thorns, keep the bombs away"};
    cli.add_flag("--headless", options.headless, "Run without a window, with a fixed 1/60 s frame");
    cli.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--levels", options.levels, "Quit after this many levels were won or lost")
        ->check(CLI::NonNegativeNumber);
    CLI::Option* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                         "Let the built-in player turn the board and press the buttons");
    cli.add_option("--input-script", options.inputScript,
                   "Replay a scripted pointer (frame, press/move/release, x, y)")
        ->excludes(autoplay);
    cli.add_option("--data-dir", options.dataDir, "Folder for settings and analytics");
    cli.add_option("--seed", options.seed, "Seed for every random source");
    cli.add_option("--scene", options.scene, "Scene file to run");
    cli.add_option("--screenshot", options.screenshot, "With --frames: save the last frame as PNG");
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    // Hidden: the local date and time the game's clock starts at, for trying the retention days.
    cli.add_option("--clock", options.clock, "Local date and time to start the clock at")->group("");
    cli.add_flag("--check-levels", options.checkLevels,
                 "Load every level of the scene's list, then quit (exit code 2 at the first that fails)");
    bool listComponents = false;
    cli.add_flag("--list-components", listComponents,
                 "Print every component type files may name, with its fields");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (listComponents) {
        engine::ComponentRegistry registry;
        RegisterAllComponents(registry);
        PrintComponentListing(registry, std::cout);
        return 0;
    }
    if (options.checkLevels) options.headless = true;
    App app(std::move(options), std::cout);
    return app.Run();
}
