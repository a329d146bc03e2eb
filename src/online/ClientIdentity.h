// The key pair a data folder uses with leaderboard servers, and the tickets
// and names it holds for them. Kept beside the game's store: the secret key
// in "leaderboard.key" (readable by its owner alone), the rest in
// "leaderboard.json". Both are written whole to a temporary file and renamed.
#pragma once

#include "Signing.h"

#include <optional>
#include <string>

class ClientIdentity {
  public:
    // Reads the folder's identity, or makes one; nothing (with `error`) when
    // the folder cannot hold it or holds a damaged key.
    static std::optional<ClientIdentity> openOrCreate(const std::string& folder, std::string& error);

    [[nodiscard]] std::string publicKeyHex() const;
    [[nodiscard]] const signing::KeyPair& keys() const { return keys_; }

    // The name registered at `server`, or empty.
    [[nodiscard]] std::string nameAt(const std::string& server) const;
    // The name the player asked for there (the registered one may carry a
    // suffix when that was taken).
    [[nodiscard]] std::string requestedNameAt(const std::string& server) const;
    bool setNameAt(const std::string& server, const std::string& name, const std::string& requested = {});
    // A ticket kept for the next run at `server` (taken out when used).
    [[nodiscard]] std::string takeTicket(const std::string& server);
    bool keepTicket(const std::string& server, const std::string& ticket);

  private:
    bool saveState();

    std::string folder_;
    signing::KeyPair keys_;
    std::string state_; // leaderboard.json as text
};
