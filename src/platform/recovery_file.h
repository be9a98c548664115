// The host's side of a drawing's recovery file, a copy of a drawing with
// unsaved changes that outlasts a crash, a kill or a logout. No PC had it:
// it is kept by the host beside the drive's files and never seen by the
// program's DOS calls. What goes into it and when is the store's
// (store/recovery.h); this file only names it, writes it whole and takes it
// away.
//
// The file lies beside the drawing, in its host folder, under a hidden name
// (a full stop, the drawing's host name, ".recovery": ".AMP.SCH.recovery";
// ".telmox.recovery" for a drawing without a name, which no drawing's name
// can give since every one ends in .SCH), which no DOS path can name and no
// directory listing shows. Where that folder cannot be written it goes to
// the user's state folder ($XDG_STATE_HOME/telmox, by default
// ~/.local/state/telmox), named by a hash of the folder's path and the
// drawing's name, then the name (its first 100 characters), so two drives
// keep two. It is written as a save is, through a
// hidden temporary renamed over it when complete and flushed to the disk,
// so it is always a whole schematic, never a torn one.
//
// A running editor holds the files it writes, with a lock that ends with
// its process however it ends: a second editor of the same folder and
// drawing (or, both without a name, of the unnamed one) writes its own,
// the drawing's next slot (".AMP.SCH.2.recovery", up to the eighth), and
// neither offers nor removes a file another running editor holds; the file
// of an editor that died is free, offered and taken over as before.
//
// The writes of a running program go to a thread of their own, so the
// flush to the disk never holds up drawing; a write that must be done
// before the process ends (a signal, a lost display) is done at once, after
// any queued one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The places a drawing's recovery file may be, in the order they are tried.
struct RecoveryPlaces {
    std::string beside;        // in the drawing's own folder
    std::string stateFolder;   // in the user's state folder; empty without a home
};

// hostFolder: the drawing's host folder; hostName: its host file name, empty
// for a drawing without a name.
RecoveryPlaces RecoveryPlacesOf(const std::string& hostFolder, const std::string& hostName);

// The newest regular file of the places (of all the drawing's slots) that
// no running editor holds, with its modification time (ns since the epoch);
// false when there is none.
bool FindRecoveryFile(const RecoveryPlaces& places, std::string& hostPath, int64_t& modifiedNs);
// Takes a file found so into this editor's hold, as if it had written it;
// false when another editor took it first.
bool HoldRecoveryFile(const std::string& hostPath);
// Lets go of every file held, leaving them where they are, as an editor
// that ends does: called when a new session starts.
void LetGoOfRecoveryFiles();

// Where the host's file locks hold nobody off (the page: each tab has a
// file system of its own over the one store of drive C:), the front-end
// holds recovery files by their paths as well, with holds that end with
// its editor: claim takes a path for this editor unless another running
// one has it (true when it is this editor's now), held tells whether any
// running editor, this one too, has it, letGo gives it up. Each may wait
// on the host.
struct RecoveryNameHolds {
    bool (*claim)(const std::string& hostPath);
    bool (*held)(const std::string& hostPath);
    void (*letGo)(const std::string& hostPath);
};
void SetRecoveryNameHolds(const RecoveryNameHolds& holds);

// Modification time of a host file in ns since the epoch; false when it is
// not there.
bool HostFileTime(const std::string& hostPath, int64_t& modifiedNs);

// Writes the bytes as the whole recovery file, beside the drawing or, where
// that fails, in the state folder, from the writer thread; returns at once.
// The file goes to the drawing's first slot that this editor holds, else
// to the first that no running editor holds, and is held from then on.
// A write still waiting is replaced by the newer one.
void QueueRecoveryWrite(const RecoveryPlaces& places, std::vector<uint8_t> bytes);
// The same, done now in the caller after the queued write; the path
// written, empty when neither place took it.
std::string WriteRecoveryNow(const RecoveryPlaces& places, const std::vector<uint8_t>& bytes);
// True while a queued write waits or runs.
bool RecoveryWriteBusy();
// Returns once no write waits or runs: before the process ends, so no write
// is cut off half way (which would leave its temporary behind).
void FinishRecoveryWrites();
// What the last finished write did: the path it wrote (empty when it
// failed) and how long it took.
struct RecoveryWriteResult {
    std::string written;
    uint64_t microseconds;
    uint32_t serial;    // counts the writes finished
};
RecoveryWriteResult LastRecoveryWrite();
// Removes a recovery file this editor holds, after any queued write; one
// it does not hold (another editor's) stays.
void RemoveRecoveryFile(const std::string& hostPath);
