// One kind of named resource: the objects made so far and the entry texts
// from which the others can be made, each keyed by the resource name. The
// registry owns its objects. Every access takes the registry's own lock, so
// the loader thread may fill it while the main thread looks names up; an
// object is never constructed while the lock is held, because constructing
// one may look up others (a configuration falls back to CFG_GLOBALS).
#pragma once

#include <functional>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "core/Text.h"

template <typename T>
class ResourceRegistry {
public:
    using Creator = std::function<T*(const wstring16& name, const wstring16& spec)>;

    ResourceRegistry() = default;
    ~ResourceRegistry() { Destroy(); }
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    // The object under the name, or null; never creates.
    T* Find(const wstring16& name) const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _objects.find(name);
        return it == _objects.end() ? nullptr : it->second;
    }

    // The object under the name; one made from its entry text when there
    // is none yet; null when the name is unknown or creation fails. Objects
    // are made one at a time per registry, so two threads asking for the same
    // new name never both build it (and never both open its file).
    T* Get(const wstring16& name, const Creator& create)
    {
        if (T* found = Find(name)) return found;
        std::lock_guard<std::recursive_mutex> making(_createMutex);
        // An object that, while being made, asks for itself gets nothing
        // instead of a second copy of itself without end.
        if (_making.count(name)) return nullptr;
        wstring16 spec;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            auto it = _objects.find(name);
            if (it != _objects.end()) return it->second;
            auto found = _specs.find(name);
            if (found == _specs.end()) return nullptr;
            spec = found->second;
        }
        _making.insert(name);
        T* made = create(name, spec);
        _making.erase(name);
        if (!made) return nullptr;
        std::lock_guard<std::mutex> lock(_mutex);
        auto [it, inserted] = _objects.emplace(name, made);
        if (!inserted) delete made;  // registered directly meanwhile; nobody saw ours
        return it->second;
    }

    // The entry text and the object made from it, in one step, so that a
    // lookup meanwhile finds either neither or both.
    void Add(const wstring16& name, const wstring16& spec, T* object)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _specs[name] = spec;
        Place(name, object);
    }

    // Puts the object under the name. An object it replaces may still be in
    // use by whoever asked for it before, so it is kept until Destroy.
    void Register(const wstring16& name, T* object)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Place(name, object);
    }

    void RegisterSpec(const wstring16& name, const wstring16& spec)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _specs[name] = spec;
    }

    // Whether the name has an entry text, from which Get can make it again.
    bool HasSpec(const wstring16& name) const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _specs.count(name) != 0;
    }

    // Deletes the object under the name; the entry text stays, so the
    // next Get makes it again.
    void Purge(const wstring16& name)
    {
        T* object = nullptr;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            auto it = _objects.find(name);
            if (it == _objects.end()) return;
            object = it->second;
            _objects.erase(it);
        }
        delete object;
    }

    // Takes the object under the name out of the registry and hands it to
    // the caller, who decides when it goes; the entry text stays, so the
    // next Get makes a new one.
    T* Take(const wstring16& name)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _objects.find(name);
        if (it == _objects.end()) return nullptr;
        T* object = it->second;
        _objects.erase(it);
        return object;
    }

    // Takes out every object that the entry texts can make again and that
    // pick chooses, and hands them to the caller. pick runs under the
    // registry's lock: it must not look names up.
    std::vector<T*> TakeRemakable(const std::function<bool(const T*)>& pick)
    {
        std::vector<T*> taken;
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _objects.begin(); it != _objects.end();) {
            if (_specs.count(it->first) && pick(it->second)) {
                taken.push_back(it->second);
                it = _objects.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

    // Drops every entry that holds the object, without deleting it: the
    // object is being destroyed by someone else.
    void Forget(const T* object)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _objects.begin(); it != _objects.end();) {
            it = it->second == object ? _objects.erase(it) : std::next(it);
        }
        _replaced.erase(std::remove(_replaced.begin(), _replaced.end(), object), _replaced.end());
    }

    // Deletes every object and forgets every entry text.
    void Destroy()
    {
        std::vector<T*> doomed;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            for (auto& entry : _objects) doomed.push_back(entry.second);
            doomed.insert(doomed.end(), _replaced.begin(), _replaced.end());
            // One object registered under two names is deleted once.
            std::sort(doomed.begin(), doomed.end());
            doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
            _objects.clear();
            _specs.clear();
            _replaced.clear();
        }
        for (T* object : doomed) delete object;
    }

    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _objects.size();
    }

private:
    void Place(const wstring16& name, T* object)
    {
        T*& slot = _objects[name];
        if (slot && slot != object) _replaced.push_back(slot);
        slot = object;
    }

    mutable std::mutex _mutex;
    // Held while an object is made on demand; recursive because making one
    // may look up another of the same kind.
    std::recursive_mutex _createMutex;
    std::set<wstring16> _making;        // names being made; guarded by _createMutex
    std::map<wstring16, T*> _objects;
    std::map<wstring16, wstring16> _specs;
    std::vector<T*> _replaced;          // objects displaced by Register, deleted by Destroy
};
