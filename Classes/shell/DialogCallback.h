// What the confirmation dialog calls back with the player's answer.
#pragma once

class DialogCallback {
public:
    virtual void onNegativeClick(void* userData) = 0;
    virtual void onPositiveClick(void* userData) = 0;
};
