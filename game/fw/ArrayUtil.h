#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"

/// Random choice, shuffling and set difference on lists, drawing from the shared random source.
class ArrayUtil {
public:
    /// One element of `arr` chosen uniformly. An empty list is an error (std::out_of_range).
    template <class T>
    static const T& Random(const std::vector<T>& arr) {
        if (arr.empty()) throw std::out_of_range("ArrayUtil.Random: the list is empty");
        return arr[size_t(lf::Random::Range(0, int(arr.size())))];
    }

    /// Reorders `arr` in place into a random order and returns it.
    template <class T>
    static std::vector<T>& SortRandom(std::vector<T>& arr) {
        // Fisher-Yates from the back: every order equally likely.
        for (size_t i = arr.size(); i > 1; --i) {
            size_t j = size_t(lf::Random::Range(0, int(i)));
            std::swap(arr[i - 1], arr[j]);
        }
        return arr;
    }

    /// A new list with the elements of `arr` in the same order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& arr) {
        return arr;
    }

    /// `count` elements of `arr` in random order, each position taken at most once; `arr` is left
    /// unchanged. A count of 0 or less gives an empty list; a count above the list's size is an
    /// error (std::out_of_range).
    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& arr, int count) {
        if (count > int(arr.size()))
            throw std::out_of_range("ArrayUtil.RandomList: count " + std::to_string(count) +
                                    " exceeds the list size " + std::to_string(arr.size()));
        std::vector<T> copy = Clone(arr);
        SortRandom(copy);
        std::vector<T> result;
        for (int i = 0; i < count; ++i) result.push_back(copy[size_t(i)]);
        copy.clear();
        return result;
    }

    /// Every element of `arr1`, in order and with repetitions, that does not occur in `arr2`.
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& arr1, const std::vector<T>& arr2) {
        std::vector<T> out;
        for (const T& x : arr1)
            if (std::find(arr2.begin(), arr2.end(), x) == arr2.end()) out.push_back(x);
        return out;
    }
};
