/*
 * Turns the catalogue's JSON text into plain records and answers lookups on them.
 * parseModuleCatalogue reads the text into a juce::var tree, then Build walks it from groups to
 * models to parameters, converting the fields that need a fixed type. The first violation throws a
 * CatalogueError, which parseModuleCatalogue turns into the result's error, so a caller gets a
 * complete model or none. The lookups go through firstGroup, so of several groups with one
 * moduleId only the first in list order is seen.
 */
#include "model/QZModuleModel.h"

#include "utils/json_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace
{
// Used only between Build, which throws it, and parseModuleCatalogue, which catches it.
struct CatalogueError
{
    juce::String text;
};

// A number written in decimal: an optional sign, then a digit (or, for reals, a point); the view
// keeps a minus sign for from_chars and drops a plus sign.
std::optional<std::string_view> signedDecimal (std::string_view text, bool allowPoint)
{
    // from_chars takes a leading minus but no plus, so "-5" must come back as "-5" while "+5"
    // comes back as "5".
    auto rest = text;

    if (! rest.empty() && (rest.front() == '+' || rest.front() == '-'))
        rest.remove_prefix (1);

    if (rest.empty())
        return std::nullopt;

    const auto first = rest.front();

    // Looking at the first character keeps out words that from_chars would read as reals, such as
    // "inf" and "nan". It also refuses a second sign: "+-5" would otherwise lose its plus and
    // parse as -5.
    if (! ((first >= '0' && first <= '9') || (allowPoint && first == '.')))
        return std::nullopt;

    return text.front() == '-' ? text : rest;
}

template <typename Number>
std::optional<Number> decimalNumber (const juce::String& text, bool allowPoint)
{
    // This copy must outlive `digits`, which is only a view into it.
    const auto utf8 = text.toStdString();
    const auto digits = signedDecimal (utf8, allowPoint);

    if (! digits)
        return std::nullopt;

    Number value {};
    const auto* last = digits->data() + digits->size();
    const auto parsed = std::from_chars (digits->data(), last, value);

    // The whole text has to be consumed: "12abc" stops at the "a" and is refused, as is "12.5"
    // when Number is an integer. A value too large for Number sets ec and is refused too.
    if (parsed.ec != std::errc() || parsed.ptr != last)
        return std::nullopt;

    if constexpr (std::is_floating_point_v<Number>)
        if (! std::isfinite (value))
            return std::nullopt;

    return value;
}

// Picks the narrower var type when the value fits, so 5 becomes an int var while 3000000000 stays
// an int64 var.
juce::var integerVar (juce::int64 value)
{
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int> (value);

    return value;
}

// The text form of a JSON value read as an integer: integers as they are, strings parsed;
// reals, booleans, null, lists and objects are no integers.
std::optional<juce::int64> integerOf (const juce::var& value)
{
    if (value.isInt() || value.isInt64())
        return static_cast<juce::int64> (value);

    if (value.isString())
        return decimalNumber<juce::int64> (value.toString(), false);

    return std::nullopt;
}

std::optional<double> realOf (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
        return static_cast<double> (value);

    if (value.isString())
        return decimalNumber<double> (value.toString(), true);

    return std::nullopt;
}

// Renders a value for error messages. A missing key, being void, reads as null, and strings are
// quoted so that the text "5" can be told from the number 5.
juce::String describe (const juce::var& value)
{
    if (value.isVoid())
        return "null";

    if (value.isString())
        return "\"" + value.toString() + "\"";

    return juce::JSON::toString (value, true);
}

// The fields of a model that keep their JSON value as it came, with their keys.
constexpr std::pair<const char*, juce::var Module::*> keptModuleFields[] {
    { "fxid", &Module::fxid }, { "fxtitle", &Module::fxtitle }, { "name", &Module::name }, { "type", &Module::type },
    { "origin", &Module::origin }, { "mark", &Module::mark }, { "associationId", &Module::associationId },
    { "remark", &Module::remark }, { "descriptionCn", &Module::descriptionCn }, { "descriptionEn", &Module::descriptionEn },
    { "style", &Module::style }, { "paraCn", &Module::paraCn }, { "paraEn", &Module::paraEn },
};

// Building the records; each failure throws a CatalogueError that says where it is.
struct Build
{
    static QZModuleModel catalogue (const juce::var& root)
    {
        if (! root.isObject())
            throw CatalogueError { "the root is not an object" };

        QZModuleModel result;

        // The count of groups built so far is also the index of the current element: after two
        // good groups, a bad third is reported as "modules[2]".
        for (const auto& element : listOf (root, "modules", "catalogue"))
            result.modules.push_back (modules (objectOf (element, "modules[" + juce::String (result.modules.size()) + "]")));

        return result;
    }

    // Hands back the reference it was given, so the check can wrap an argument in place.
    static const juce::var& objectOf (const juce::var& element, const juce::String& where)
    {
        if (! element.isObject())
            throw CatalogueError { where + " is not an object" };

        return element;
    }

    // A missing key fails like a value of the wrong type, while an empty list passes and gives no
    // records. The reference points into the parsed tree, which must stay alive while the caller
    // loops.
    static const juce::Array<juce::var>& listOf (const juce::var& object, const char* key, const juce::String& where)
    {
        const auto* list = object[key].getArray();

        if (list == nullptr)
            throw CatalogueError { where + ": \"" + key + "\" is not a list (" + describe (object[key]) + ")" };

        return *list;
    }

    // The result is an int64 but lies within the range of int, so the narrowing cast in alg loses
    // nothing. "3000000000" reads as an integer and still fails here.
    static juce::int64 integerField (const juce::var& object, const char* key, const juce::String& where)
    {
        const auto value = integerOf (object[key]);

        if (! value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            throw CatalogueError { where + ": \"" + key + "\" is not an integer (" + describe (object[key]) + ")" };

        return *value;
    }

    static double realField (const juce::var& object, const char* key, const juce::String& where)
    {
        const auto value = realOf (object[key]);

        if (! value)
            throw CatalogueError { where + ": \"" + key + "\" is not a number (" + describe (object[key]) + ")" };

        return *value;
    }

    static Modules modules (const juce::var& object)
    {
        Modules result;
        const auto& name = object["name"];
        const auto& moduleId = object["moduleId"];
        // Built before the name is checked, so that even the error about a bad name can show its
        // value.
        const juce::String where = "module group " + describe (name);

        if (! name.isString())
            throw CatalogueError { where + ": \"name\" is not a string" };

        // Stricter than algId: the string "3" is refused here, whereas integerField would parse
        // it.
        if (! moduleId.isInt())
            throw CatalogueError { where + ": \"moduleId\" is not an integer (" + describe (moduleId) + ")" };

        result.name = name.toString();
        result.moduleId = static_cast<int> (moduleId);

        for (const auto& element : listOf (object, "module", where))
            result.module.push_back (module (objectOf (element, where + ": module[" + juce::String (result.module.size()) + "]")));

        return result;
    }

    static Module module (const juce::var& object)
    {
        Module result;

        // Copies the listed fields without checking them; a missing key simply leaves a void var.
        for (const auto& [key, field] : keptModuleFields)
            result.*field = object[key];

        // Has to follow the loop above, which fills fxtitle; before it, each error would read
        // "model null".
        const juce::String where = "model " + describe (result.fxtitle);

        for (const auto& element : listOf (object, "alg", where))
        {
            const auto algWhere = where + ": alg[" + juce::String (result.alg.size()) + "]";
            result.alg.push_back (alg (objectOf (element, algWhere), algWhere));
        }

        return result;
    }

    static Alg alg (const juce::var& object, const juce::String& where)
    {
        Alg result;
        result.name = object["name"];
        result.algId = static_cast<int> (integerField (object, "algId", where));
        result.defaultValue = object["defaultValue"];
        result.valueRange = object["valueRange"];
        result.min = realField (object, "min", where);
        result.max = realField (object, "max", where);
        result.code = object["code"];
        result.widgetType = object["widgetType"];

        const auto& step = object["step"];

        // The integer reading is tried first, so 5 and "5" both become the int 5. The string "0.5"
        // is neither an integer nor a double and goes through realField to become 0.5, where null
        // or other text throws. A JSON real is kept as it is, even a whole one such as 1.0.
        if (const auto asInteger = integerOf (step))
            result.step = integerVar (*asInteger);
        else if (! step.isDouble())
            result.step = realField (object, "step", where);
        else
            result.step = step;

        return result;
    }
};
}

// Building the catalogue does not check defaultValue, so unreadable text shows up only here, as an
// empty result.
std::optional<double> Alg::defaultReal() const
{
    return realOf (defaultValue);
}

juce::String Alg::toString() const
{
    auto* object = new juce::DynamicObject();
    // The var takes a counted reference to the new object at once, so the object is freed when the
    // record goes out of scope.
    juce::var record (object);
    object->setProperty ("name", name);
    object->setProperty ("algId", algId);
    object->setProperty ("defaultValue", defaultValue);
    object->setProperty ("valueRange", valueRange);
    object->setProperty ("min", min);
    object->setProperty ("max", max);
    object->setProperty ("step", step);
    object->setProperty ("code", code);
    object->setProperty ("widgetType", widgetType);
    return juce::JSON::toString (record, true);
}

namespace
{
// The pointer refers into `groups` and holds only while that vector is unchanged; both callers use
// it at once.
const Modules* firstGroup (const std::vector<Modules>& groups, int moduleId)
{
    for (const auto& group : groups)
        if (group.moduleId == moduleId)
            return &group;

    return nullptr;
}
}

// Gives one entry per model, void ones included, so positions match those in the group's model
// list.
std::vector<juce::var> QZModuleModel::fxidsOf (int moduleId) const
{
    std::vector<juce::var> fxids;

    if (const auto* group = firstGroup (modules, moduleId))
        for (const auto& model : group->module)
            fxids.push_back (model.fxid);

    return fxids;
}

std::vector<Alg> QZModuleModel::algsOf (int moduleId, const juce::String& fxtitle) const
{
    if (const auto* group = firstGroup (modules, moduleId))
        for (const auto& model : group->module)
            if (model.fxtitle.isString() && model.fxtitle.toString() == fxtitle)
                return model.alg;

    return {};
}

ModuleCatalogueResult parseModuleCatalogue (std::string_view jsonText)
{
    juce::var root;
    const auto parsed = json_reader::parse (jsonText, root);

    if (parsed.failed())
        return { std::nullopt, "invalid JSON: " + parsed.getErrorMessage() };

    // Only CatalogueError becomes an error text; other exceptions, such as a failed allocation,
    // pass on to the caller.
    try
    {
        return { Build::catalogue (root), {} };
    }
    catch (const CatalogueError& error)
    {
        return { std::nullopt, error.text };
    }
}
