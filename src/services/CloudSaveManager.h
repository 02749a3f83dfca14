#pragma once
// Cloud saved-game synchronisation of the progress record.
class CloudSaveManager {
public:
    // Sets up the games-service client and signs in.
    void performInitialization();
};
