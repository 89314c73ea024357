package storybook.jvmtest;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/** Failed checks of a driver, reported together at its end. */
class Checks {
    final List<String> failures = new ArrayList<>();

    void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    void checkEqual(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }

    void checkNear(double expected, double actual, double tolerance, String what) {
        if (Math.abs(expected - actual) > tolerance) {
            failures.add(what + ": expected " + expected + " (within " + tolerance + "), got " + actual);
        }
    }

    /** Prints the failures and exits with 1 when there are any. */
    void report(String name) {
        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL: " + f);
            System.out.println(name + ": " + failures.size() + " checks failed");
            System.exit(1);
        }
        System.out.println(name + ": all checks passed");
    }
}
