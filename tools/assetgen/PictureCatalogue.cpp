/*
 * Turns each table row into one or more picture recipes. load() fills a base recipe with the row's
 * painter, size and settings, then copies it for each value of the range and expands {i} in the
 * name and the setting values. Recipes keep table order, and a name may occur once in the whole
 * table, so find() can stop at its first match.
 */
#include "PictureCatalogue.h"

#include "TableReader.h"

#include <set>
#include <stdexcept>

namespace {

std::string expand(const std::string& pattern, int value)
{
    std::string out = pattern;
    const std::size_t at = out.find("{i}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

} // namespace

PictureCatalogue PictureCatalogue::load(const std::string& path)
{
    PictureCatalogue cat;
    std::set<std::string> seen;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() < 4) throw std::runtime_error(row.where() + ": expected name, range, size and painter");
        PictureRecipe base;
        base.where = row.where();
        base.painter = row.fields[3];
        const std::string& size = row.fields[2];
        const std::size_t x = size.find('x');
        if (x == std::string::npos) throw std::runtime_error(row.where() + ": size must be WxH");
        base.width = std::stoi(size.substr(0, x));
        base.height = std::stoi(size.substr(x + 1));
        for (std::size_t i = 4; i < row.fields.size(); ++i) {
            const std::size_t eq = row.fields[i].find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(row.where() + ": setting without '=': " + row.fields[i]);
            // The split is at the first '=', so the value may hold further ones.
            base.params[row.fields[i].substr(0, eq)] = row.fields[i].substr(eq + 1);
        }
        // A range of "-" keeps these defaults, so the loop below runs once with the value 0.
        int first = 0, last = 0, step = 1;
        const std::string& range = row.fields[1];
        if (range != "-") {
            const std::size_t dots = range.find("..");
            if (dots == std::string::npos) throw std::runtime_error(row.where() + ": range must be first..last");
            const std::size_t slash = range.find('/');
            first = std::stoi(range.substr(0, dots));
            // In "0..27/3" dots is 1 and slash is 5, so the length 5 - 1 - 2 = 2 cuts out "27".
            last = std::stoi(range.substr(dots + 2, slash == std::string::npos ? std::string::npos : slash - dots - 2));
            if (slash != std::string::npos) step = std::stoi(range.substr(slash + 1));
            // A step of zero or less would keep the loop below from reaching its end.
            if (step <= 0 || last < first) throw std::runtime_error(row.where() + ": bad range " + range);
        }
        // The last value need not be hit: 0..10/4 gives 0, 4 and 8, while recipe.last stays 10, so
        // progress() ends at 0.8.
        for (int v = first; v <= last; v += step) {
            PictureRecipe recipe = base;
            recipe.name = expand(row.fields[0], v);
            for (auto& entry : recipe.params)
                entry.second = expand(entry.second, v);
            recipe.index = v;
            recipe.first = first;
            recipe.last = last;
            if (!seen.insert(recipe.name).second)
                throw std::runtime_error(row.where() + ": repeated picture " + recipe.name);
            cat.pictures_.push_back(std::move(recipe));
        }
    }
    return cat;
}

const PictureRecipe* PictureCatalogue::find(const std::string& name) const
{
    for (const PictureRecipe& p : pictures_)
        if (p.name == name) return &p;
    return nullptr;
}
