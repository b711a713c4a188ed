package com.lanternwood.game;

import android.view.View;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, running the game from libmain.so, kept in immersive full screen so the system bars
 * stay hidden until the player swipes them in (and go again afterwards).
 */
public class LanternwoodActivity extends SDLActivity {
    /** SDL2 and SDL2_ttf as shared libraries, then the game, which holds the engine, Box2D, Recast and OpenAL. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "main"};
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus) {
            getWindow().getDecorView().setSystemUiVisibility(
                View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
                | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
        }
    }
}
