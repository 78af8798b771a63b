// AppDelegate: start-up and the application's background/foreground handling.
#pragma once

class AppDelegate {
public:
    // Sets up the screen adaptation, seeds the random generator and runs the loading scene.
    bool applicationDidFinishLaunching();
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground();
    // Restarts the frame loop and resumes the music.
    void applicationWillEnterForeground();
};
