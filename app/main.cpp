// jelly: the one-finger jelly puzzle game.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ComponentCatalog.h"
#include "app/ComponentListing.h"
#include "engine/serialize/ComponentRegistry.h"

// Turns the command line into an AppOptions and hands it to an App, whose Run gives the exit code.
// Options are first registered with pointers into local variables, then one parse fills them, and
// the values that depend on several options are settled afterwards. Help, a bad command line and
// the component listing each return before an App is made.
int main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"jelly - turn the board, pop the jellies on the thorns, keep the bombs away"};
    cli.add_flag("--headless", options.headless, "Run without a window, with a fixed 1/60 s frame");
    // Held in 64 bits because the same WholeNumber check also takes the seed's limit, which is the
    // largest 64-bit value.
    constexpr std::uint64_t kIntMax = std::numeric_limits<int>::max();
    cli.add_option("--frames", options.frames, "Quit after this many frames")->check(WholeNumber(0, kIntMax, false));
    cli.add_option("--levels", options.levels, "Quit after this many levels were won or lost")
        ->check(WholeNumber(0, kIntMax, false));
    std::string player;
    // Kept so that the input script can exclude it, and so that its presence can be asked after
    // the parse.
    CLI::Option* autoplay =
        cli.add_option("--autoplay", player,
                       "Let the built-in player turn the board and press the buttons; \"flail\" for the one "
                       "that spins blindly, as a child would")
            ->expected(0, 1)
            ->check(CLI::IsMember({"", "skilled", "flail"}));
    // Giving this together with --autoplay makes the parse throw, so the program ends with code 2.
    cli.add_option("--input-script", options.inputScript,
                   "Replay a scripted pointer (frame, press/move/release, x, y)")
        ->excludes(autoplay);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for settings and analytics (default: the per-user folder; with --autoplay, a fresh "
                   "temporary folder removed at exit, so the built-in player never touches your progress)");
    cli.add_option("--seed", options.seed, "Seed for every random source, a whole number from 0")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max(), false));
    cli.add_option("--scene", options.scene, "Scene file to run");
    cli.add_option("--screenshot", options.screenshot,
                   "With --frames: save the last frame as PNG (also with --headless, drawn by the software "
                   "renderer); a missing folder is made only inside the working or data folder");
    cli.add_option("--width", options.width, "Window width in pixels")->check(WholeNumber(64, 8192, true));
    cli.add_option("--height", options.height, "Window height in pixels")->check(WholeNumber(64, 8192, true));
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
        // CLI11 reports a help request as an exception too, with exit code 0; exit() prints the
        // text and returns that code.
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help
        std::cerr << CommandLineMessage(e) << '\n';
        return 2;
    }
    // The value is optional, so presence decides: a bare --autoplay or "skilled" gives autoplay
    // without flail, "flail" sets both.
    options.autoplay = autoplay->count() > 0;
    options.flail = player == "flail";
    // Comes after the parse, so a wrong option beside --list-components still ends with code 2.
    if (listComponents) {
        engine::ComponentRegistry registry;
        RegisterAllComponents(registry);
        PrintComponentListing(registry, std::cout);
        return 0;
    }
    // Must come before the options are moved into the App; nothing may read them after that.
    if (options.checkLevels) options.headless = true;
#ifdef __EMSCRIPTEN__
    // In the page the game goes on after main returns, frame by frame, for as long as the page lives.
    return (new App(std::move(options), std::cout))->Run();
#else
    App app(std::move(options), std::cout);
    return app.Run();
#endif
}
