#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace orvane::test {

// One executable per src folder runs every test class of that folder. Each test file
// registers its class with ORVANE_TEST(ClassName).
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<std::pair<const char*, TestFactory>>& Registry();

struct Registrar {
    Registrar(const char* name, TestFactory factory) { Registry().emplace_back(name, std::move(factory)); }
};

}  // namespace orvane::test

#define ORVANE_TEST(Class) \
    static ::orvane::test::Registrar registrar_##Class(#Class, [] { return std::make_unique<Class>(); });
