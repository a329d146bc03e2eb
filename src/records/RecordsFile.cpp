/*
 * Loads and saves the records in one of two homes, fixed at construction: with store_ set they are
 * a text inside the store, otherwise a file in folder_. load and save test store_ first, because
 * path() means something only with a folder. Whatever does not parse to a dictionary loads as
 * empty records.
 */
#include "records/RecordsFile.h"

#include "data/AtomicFile.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::string folderOf(const eng::UserStore& store)
{
    return store.filePath().empty() ? std::string() : fs::path(store.filePath()).parent_path().string();
}

} // namespace

RecordsFile::RecordsFile(eng::UserStore& store) : folder_(folderOf(store))
{
    if (folder_.empty()) store_ = &store;
}

RecordsFile::RecordsFile(std::string folder) : folder_(std::move(folder)) {}

// Compares the home chosen at construction with where the store points now, so a store whose file
// path has since changed folders no longer matches.
bool RecordsFile::followsStore(const eng::UserStore& store) const
{
    if (store_ != nullptr) return store_ == &store && store.filePath().empty();
    return !store.filePath().empty() && folderOf(store) == folder_;
}

std::string RecordsFile::path() const { return (fs::path(folder_) / kFileName).string(); }

Records RecordsFile::load() const
{
    if (store_ != nullptr) {
        const std::string text = store_->getString(kStoreKey);
        const eng::PlistValue root = text.empty() ? eng::PlistValue() : eng::PlistValue::parse(text);
        return root.isDictionary() ? Records::fromPlist(root) : Records();
    }
    if (folder_.empty()) return {};
    eng::AtomicFile::removeLeftovers(path());
    std::error_code error;
    // A missing file is an ordinary first start and must not reach setAside. symlink_status looks
    // at the link itself, so a dangling link counts as present.
    if (!fs::exists(fs::symlink_status(path(), error))) return {};
    const eng::PlistValue root = eng::PlistValue::readFile(path());
    if (root.isDictionary()) return Records::fromPlist(root);
    // Kept for inspection; the next save writes a fresh file.
    eng::AtomicFile::setAside(path());
    return {};
}

bool RecordsFile::save(const Records& records) const
{
    const std::string text = records.toPlist().toReadableText();
    if (store_ != nullptr) {
        store_->setString(kStoreKey, text);
        return store_->flush();
    }
    if (folder_.empty()) return false;
    return eng::AtomicFile::write(path(), text, true).empty();
}
